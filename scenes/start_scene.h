#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// Builds the "start" scene, the ball-skin store: the lives manager on "LifeManager" (whose
/// weekly check runs before the store reads the weekly best), the store on "ItemManager" with
/// the ten skin models in its carousel, the store screen and the tween scheduler. The lower
/// part of the screen (below y = -560 on the reference canvas) is left for the shell's
/// controls.
void buildStartScene(engine::Scene& scene);

}  // namespace scenes
