#pragma once

#include <optional>

#include "engine/math/math.h"

namespace engine {
class Input;
}

namespace phone {

/// The phone's touches as the engine's one pointer. The first finger down is the pointer until
/// it lifts; fingers that join meanwhile are ignored. Positions arrive as the host's touch
/// events give them: surface pixels from the top left; the engine counts from the bottom left.
class TouchFeed {
 public:
  /// The host's touch actions (the phone's own motion-event codes).
  enum Action : int { Down = 0, Up = 1, Move = 2, Cancel = 3, PointerDown = 5, PointerUp = 6 };

  /// Feeds `input`, which must outlive the feed.
  TouchFeed(engine::Input& input, float surfaceHeight) : input_(input), height_(surfaceHeight) {}

  /// One pointer of one touch event. An action code the game does not know is logged and
  /// dropped. A cancelled touch ends with a release where the finger was last, since the
  /// engine's pointer has no other way to end.
  void touch(int action, int pointerId, float x, float y);

 private:
  std::optional<int> pointer_;  ///< the finger that is the pointer, while it is down
  engine::vec2 last_{0, 0};
  engine::Input& input_;
  float height_;
};

}  // namespace phone
