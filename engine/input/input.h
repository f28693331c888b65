#pragma once

#include <deque>

#include "engine/math/math.h"

namespace engine {

/// Primary pointer and back key. Every source of input (the desktop's router, the phone's
/// touches, the browser, the headless runner and its players) hands its events here as they
/// happen; the frame loop samples them once per frame. Screen pixels, origin at the bottom left.
///
/// The game looks at its pointer once per frame, so a quick flick can arrive within one frame:
/// sample() hands the events over so that a press has a frame of its own (nothing before or after
/// it) and a release never shares a frame with the first movement after its press. Later movements
/// of a swipe share the frame with its release, so a slow drag is not held back.
class Input {
 public:
  bool pointerPressed() const { return pressed_; }    ///< went down this frame
  bool pointerReleased() const { return released_; }  ///< went up this frame
  bool pointerHeld() const { return held_; }
  vec2 pointerPosition() const { return position_; }
  bool backPressed() const { return back_; }

  void press(vec2 p) { waiting_.push_back({Kind::Press, p}); }
  void move(vec2 p) { waiting_.push_back({Kind::Move, p}); }
  void release(vec2 p) { waiting_.push_back({Kind::Release, p}); }
  /// The back key counts in the next frame, whatever the pointer is doing.
  void back() { backWaiting_ = true; }

  /// Makes the events due this frame the frame's pointer; the rest wait for later frames.
  void sample();

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    vec2 position;
  };
  std::deque<Event> waiting_;
  bool movedSincePress_ = true;
  bool backWaiting_ = false;
  vec2 position_{0, 0};
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  bool back_ = false;
};

}  // namespace engine
