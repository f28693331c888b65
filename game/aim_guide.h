#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class GameMgr;
class GoalBoard;
class RimSound;
class Shooter;

/// Teaches the throw: while the ball waits in the hand, a fingertip slides from the ball to the
/// ring on the screen and lets go there, over and over. It shows in a player's first game (no
/// weekly best yet) until the first basket, and in any game after several misses in a row. A
/// miss that touched the rim or the board shows a short cue that it was close.
class AimGuide : public engine::Component {
 public:
  engine::Handle<Shooter> shooter;
  engine::Handle<GameMgr> gameMgr;
  engine::Handle<RimSound> rim;
  engine::Handle<GoalBoard> board;
  /// Where the ring is drawn: the stroke ends at its place on the screen.
  engine::Handle<engine::Transform> ring;
  /// The guide's pictures, shown and hidden as one.
  engine::Handle<engine::GameObject> guide;
  /// The fingertip that slides; the dots that mark the way; the ring's mark.
  engine::Handle<engine::RectTransform> fingertip;
  std::vector<engine::Handle<engine::RectTransform>> path;
  engine::Handle<engine::RectTransform> target;
  /// The near-miss cue; it hides itself after a moment.
  engine::Handle<engine::GameObject> nearMissCue;

  /// Misses in a row after which the guide comes back.
  static constexpr int kMissesBeforeHelp = 3;
  /// Seconds of one stroke of the guide, pause included.
  static constexpr float kLoopSeconds = 1.4f;

  void start() override;
  void lateUpdate() override;

 private:
  void followThrow();
  void judge(bool basket);
  bool wanted() const;
  void animate();

  bool firstGame_ = false;
  bool scored_ = false;
  int missesInRow_ = 0;
  float clock_ = 0;
  float lastPower_ = 0;
  engine::Handle<engine::GameObject> ball_;  ///< the last ball thrown, until its shot is judged
  int scoreAtThrow_ = 0;
  double throwTime_ = 0;
};

}  // namespace game
