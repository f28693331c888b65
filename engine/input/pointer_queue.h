#pragma once

#include <deque>

#include "engine/math/math.h"

namespace engine {

class Input;

/// A platform's pointer events (mouse, first touch) on their way into the engine's input.
///
/// The game samples its pointer once per frame, so a quick flick can arrive within one frame:
/// events are held and handed over by deliver() so that the press has a frame of its own and
/// the release never shares a frame with the swipe's first movement.
class PointerQueue {
 public:
  void press(vec2 screen) { held_.push_back({Kind::Press, screen}); }
  void move(vec2 screen) { held_.push_back({Kind::Move, screen}); }
  void release(vec2 screen) { held_.push_back({Kind::Release, screen}); }

  /// Hands the events due this frame to `input`; call once before each frame.
  void deliver(Input& input);

 private:
  enum class Kind { Press, Move, Release };
  struct Held {
    Kind kind;
    vec2 position;
  };
  std::deque<Held> held_;
  bool movedSincePress_ = true;
};

}  // namespace engine
