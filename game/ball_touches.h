#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {

/// The balls that touched something lately, by game time: the rim keeps them for the swish of a
/// clean basket, the rim and the board for the cue of a near miss.
class BallTouches {
 public:
  /// Notes that `ball` touched at game time `now`.
  void note(engine::GameObject& ball, double now);
  /// Whether `ball` touched in the `seconds` before `now`.
  bool within(const engine::GameObject& ball, double now, double seconds) const;

 private:
  struct Touch {
    engine::Handle<engine::GameObject> ball;
    double time;
  };
  std::vector<Touch> touches_;
};

}  // namespace game
