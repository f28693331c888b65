#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// A loading screen that brings up "game" in the background and hands over when it is ready.
void buildLoadingScene(engine::Scene& scene);

}  // namespace scenes
