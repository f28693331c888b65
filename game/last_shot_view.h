#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Transform;
}

namespace game {

class CamFollow;
class GameMgr;

/// Keeps the ball that the rig's CamFollow trails in the picture, and brings the rig back to a
/// playing view afterwards. It sits on the rig beside CamFollow, after it. CamFollow turns the
/// rig towards the ball, but the camera rides above the rig with its playing tilt and would
/// lose a ball that climbs or drops; so while CamFollow has a target, the camera looks straight
/// at it. Once the target is cleared the camera eases back to its playing tilt and, while
/// GameMgr's last shot is still armed (the rig's move between shooting positions is off then),
/// the rig eases back to where the follow began, facing the way it faced.
class LastShotView : public engine::Component {
 public:
  /// The rig's camera, a child of the rig.
  engine::Handle<engine::Transform> camera;
  /// Rate of the ease back, per second (the share of the remaining way closed per second, as
  /// GameMgr.lerpTime is for the rig's moves).
  float returnSpeed = 5;

  void start() override;
  void lateUpdate() override;

 private:
  engine::Handle<CamFollow> follow_;
  engine::Handle<GameMgr> gm_;
  bool following_ = false;
  bool returning_ = false;
  engine::vec3 homePosition_{0, 0, 0};
  engine::quat homeRotation_{1, 0, 0, 0};
  engine::quat cameraTilt_{1, 0, 0, 0};
};

}  // namespace game
