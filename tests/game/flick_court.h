#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"

namespace hoops {
class Game;
}
namespace sim {
class Bot;
}
namespace game {
class GameMgr;
}

namespace testing_support {

/// A person's flick from the ball in hand toward the hoop, as it is drawn on the screen.
struct Flick {
  float fraction;         ///< let go this far along the line from the ball to the hoop (1: on it)
  float seconds;          ///< from the first movement to the release
  float turnDegrees = 0;  ///< the stroke turned off that line, counter-clockwise on the screen
  float bow = 0;          ///< sideways bulge of the path's middle, as a share of its length
};

/// What the player saw of one throw: the ball's places on the screen from the release until the
/// first thing it touched was heard (rim, board, floor or net), one for each step it moved.
struct ThrowSeen {
  bool scored = false;
  std::vector<engine::vec2> track;
};

/// A fresh game in a 540x960 window, played by the runner's perfect bot until a basket has put
/// the shooter at a chosen shooting position, then thrown at through the pointer as a person
/// does it: press on the ball in hand, several frames of movement, release. Where to press and
/// where the hoop is come from the screen only (the ball in hand and the ring's centre projected
/// through the shooter's camera); a basket is the net's sound.
class FlickCourt {
 public:
  static constexpr engine::vec2 kScreen{540, 960};

  explicit FlickCourt(std::uint64_t seed = 1);
  ~FlickCourt();
  FlickCourt(const FlickCourt&) = delete;
  FlickCourt& operator=(const FlickCourt&) = delete;

  /// Plays until `level` (1-based) runs, then makes baskets until one has moved the shooter to
  /// shooting position `position`, the bot's balls have gone and the court has stopped sliding.
  /// The bot plays whole levels to get there (their bonus shots and level-ups too). False if it
  /// does not get there.
  bool reach(int position, int level = 1);
  int position() const;

  /// Where the ball in hand and the ring's centre show, in pixels (origin bottom left).
  engine::vec2 ballOnScreen() const;
  engine::vec2 hoopOnScreen() const;

  /// Waits for the ball in hand, flicks, and follows the ball until it has come down.
  ThrowSeen flick(const Flick& f);

 private:
  void frame();
  bool waitUntilSteady();
  std::optional<engine::vec2> thrownBallOnScreen() const;

  std::unique_ptr<hoops::Game> game_;
  game::GameMgr* gm_ = nullptr;
  std::unique_ptr<sim::Bot> bot_;
  class Ears;
  std::unique_ptr<Ears> ears_;
};

}  // namespace testing_support
