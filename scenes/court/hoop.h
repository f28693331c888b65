#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes::court {

/// The basket: the hoop (whose GoalHoop builds the rim colliders on its first frame) with its
/// rim and net, the backboard that shatters under the last shot, the pole, and the scoring
/// trigger under the ring. Returns the
/// trigger's object, which carries GoalArea.
engine::GameObject& buildBasket(engine::Scene& scene);

}  // namespace scenes::court
