#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// The scene "login": the consent panel (first visit only) and the login control, which asks
/// the ad and account manager to log in; a successful login fades on to "start".
void buildLoginScene(engine::Scene& scene);

}  // namespace scenes
