#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

/// Creates what the first scene keeps across loads, unless it is already there: the scene object
/// "ADManager" with the ad and account manager, which keeps itself. Any scene builder may call it
/// first, so that each scene can be opened alone. Returns the "ADManager" object.
engine::GameObject& createKeptObjects(engine::Scene& scene);

/// The first scene: the start screen's agreement (links to both documents, agree on to "login",
/// refuse to quit) and a more-games button, with the kept objects.
void buildSplashScene(engine::Scene& scene);

}  // namespace scenes
