#pragma once

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {
class GoalBoard;
}

namespace scenes::court {

/// What the rest of the scene needs to know of the basket.
struct Basket {
  engine::GameObject* goal;  ///< "goalArea": the scoring trigger under the ring, with GoalArea
  engine::Transform* ring;   ///< the rim's model, centred on the ring
  game::GoalBoard* board;    ///< the backboard that shatters under the last shot
};

/// The basket: the hoop (whose GoalHoop builds the rim colliders on its first frame) with its
/// rim and net, the backboard that shatters under the last shot, the rods it hangs from, and
/// the scoring trigger under the ring.
Basket buildBasket(engine::Scene& scene);

}  // namespace scenes::court
