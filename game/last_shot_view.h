#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class Transform;
}

namespace game {

class CamFollow;
class GoalBoard;

/// The picture of the last shot, and the way back to a playing view afterwards. It sits on the
/// rig beside CamFollow, after it. CamFollow trails the rig behind the ball it follows, heading
/// the way the ball faces; but a spinning ball faces every way in turn, so the rig swings about
/// it and would show the ball against the dark or the hoop from behind. So while CamFollow has
/// a target, this component places the rig's camera itself, in world space: from where the
/// shot was thrown it rises and moves in after the ball, and it looks between the ball and the
/// ring so that both stay in the picture. Once the board shatters it turns to the board and drifts
/// back while the glass flies. When the target is cleared the rig is put back where the follow
/// began (the camera holds its place in the world meanwhile), and the camera eases back to its
/// playing pose on the rig.
class LastShotView : public engine::Component {
 public:
  /// The rig's camera, a child of the rig.
  engine::Handle<engine::Transform> camera;
  /// The ring's centre, kept in the picture beside the ball.
  engine::Handle<engine::Transform> ring;
  /// The board whose shatter the picture turns to; optional.
  engine::Handle<GoalBoard> board;
  /// How far the camera moves in towards the ring (along the floor) and rises from where the
  /// shot was thrown, metres.
  float stepIn = 1;
  float rise = 0.5f;
  /// Rate at which the camera closes on its place and its look, per second of game time (the
  /// share of the remaining way closed per second).
  float settleSpeed = 4;
  /// The widest angle between the ball and the ring that the picture keeps, degrees; a ball
  /// farther out of line than this (one rolling away after a miss) leaves it, the ring stays.
  float widestSpan = 44;
  /// Speed at which the camera drifts back from a shattering board, metres per second.
  float shatterDrift = 0.8f;
  /// Rate of the ease back to the playing view, per second (as GameMgr.lerpTime is for the
  /// rig's moves).
  float returnSpeed = 5;

  void start() override;
  void lateUpdate() override;

 private:
  void beginFollow();
  void frameTheShot(engine::Transform& cam, const engine::vec3& ball);
  void endFollow(engine::Transform& cam);
  void easeBack(engine::Transform& cam);
  bool shattered() const;

  engine::Handle<CamFollow> follow_;
  bool following_ = false;
  bool returning_ = false;
  // The rig's pose in the frame before the follow began.
  engine::vec3 homePosition_{0, 0, 0};
  engine::quat homeRotation_{1, 0, 0, 0};
  // The camera's playing pose on the rig.
  engine::vec3 cameraOffset_{0, 0, 0};
  engine::quat cameraTilt_{1, 0, 0, 0};
  // The follow under way: where the camera started and is heading, what it looks along, and
  // the board's shatter copy that was there before it (a new one is this shot's).
  engine::vec3 startPosition_{0, 0, 0};
  engine::vec3 place_{0, 0, 0};
  engine::vec3 look_{0, 0, 1};
  engine::vec3 away_{0, 0, -1};
  engine::Handle<engine::Transform> oldShards_;
};

}  // namespace game
