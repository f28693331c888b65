#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/math.h"

namespace engine {
class App;
}
namespace hoops {
class Game;
}
namespace game {
class GameMgr;
}

namespace testing_support {

/// The game scene in a 540x960 window, thrown at one swipe at a time the way a player's finger
/// does it: press on the ball in hand, move, release, written as scenario lines and fed through
/// the runner's scenario driver. A shot's outcome is read from the event log only (the net's
/// sound), never from the ball or the shooter.
class SwipeLab {
 public:
  static constexpr engine::vec2 kScreen{540, 960};

  explicit SwipeLab(std::uint64_t seed = 1);
  ~SwipeLab();

  int positions() const;
  engine::App& app();
  /// Set-up, not play: keeps the level's clock open and puts the rig at shooting position `p`.
  void standAt(int p);
  /// Where the ball in hand shows on the screen, in pixels (y down).
  engine::vec2 ballOnScreen() const;
  /// One swipe from the ball in hand at position `p`: `frames` frames (1/60 s each) from the
  /// first movement to the release at `release`. True when the ball went through the net.
  bool shoot(int p, int frames, engine::vec2 release);

 private:
  void runFrames(int n);
  bool waitForBall();

  std::unique_ptr<hoops::Game> game_;
  game::GameMgr* gm_ = nullptr;
  class NetCounter;
  std::unique_ptr<NetCounter> nets_;
};

}  // namespace testing_support
