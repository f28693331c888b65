#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes::court {

/// The newcomer's aim guide on `canvas` (a fingertip that slides from the ball in hand to the
/// ring, the dots of its way, the ring's mark with "到篮筐松手") and the near-miss cue "差一点！",
/// with the "AimGuide" object that shows them. Needs the rig and the basket built first.
void buildAimGuide(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scenes::court
