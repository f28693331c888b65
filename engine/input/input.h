#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {

/// Primary pointer and back key, sampled once per frame from what the frontend or the runner
/// queued. Screen pixels, origin at the bottom left.
class Input {
 public:
  bool pointerPressed() const { return pressed_; }    ///< went down this frame
  bool pointerReleased() const { return released_; }  ///< went up this frame
  bool pointerHeld() const { return held_; }
  vec2 pointerPosition() const { return position_; }
  bool backPressed() const { return back_; }

  void queuePress(vec2 p) { queue_.push_back({Kind::Press, p}); }
  void queueMove(vec2 p) { queue_.push_back({Kind::Move, p}); }
  void queueRelease(vec2 p) { queue_.push_back({Kind::Release, p}); }
  void queueBack() { queue_.push_back({Kind::Back, position_}); }

  /// Applies everything queued since the last frame.
  void sample();

 private:
  enum class Kind { Press, Move, Release, Back };
  struct Raw {
    Kind kind;
    vec2 position;
  };
  std::vector<Raw> queue_;
  vec2 position_{0, 0};
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  bool back_ = false;
};

}  // namespace engine
