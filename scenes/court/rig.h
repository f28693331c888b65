#pragma once

#include <vector>

#include "engine/core/object.h"
#include "scenes/court/hoop.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class Shooter;
}

namespace scenes::court {

/// What the game controller needs to know of the shooter's side of the scene.
struct ShooterRig {
  engine::GameObject* rig;     ///< "shooter": moved between positions, follows the last ball
  engine::GameObject* camera;  ///< "shooterCam": the camera with the Shooter
  engine::GameObject* centre;  ///< "centerobject": the floor point under the ring
  std::vector<engine::Handle<engine::GameObject>> points;  ///< "point0" .. under "points"
};

/// The shooting positions, the point the rig faces, and the rig: the shooter's camera with the
/// fake ball in hand ("FakeBasketBall", tag "BasketBallFake") and the shot point, standing at
/// the first position; the last shot's view keeps `basket`'s ring in the picture.
ShooterRig buildShooterRig(engine::Scene& scene, const Basket& basket);

}  // namespace scenes::court
