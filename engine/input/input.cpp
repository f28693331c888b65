/*
 * Turns queued pointer events into one frame's state, leaving in the queue whatever must wait for
 * a later call.
 */
#include "engine/input/input.h"

namespace engine {

void Input::sample() {
  pressed_ = released_ = false;
  // Taken before the loop, so its early returns cannot delay the back key.
  back_ = backWaiting_;
  backWaiting_ = false;
  bool firstMoveThisFrame = false;
  for (bool first = true; !waiting_.empty(); first = false) {
    const Event e = waiting_.front();
    if (e.kind == Kind::Press && !first) return;                // a press has a frame of its own
    // Queued Press, Move, Move, Release takes three calls: the press, both moves, then the
    // release.
    if (e.kind == Kind::Release && firstMoveThisFrame) return;  // the swipe starts first
    waiting_.pop_front();
    position_ = e.position;
    switch (e.kind) {
      case Kind::Press:
        pressed_ = held_ = true;
        movedSincePress_ = false;
        return;
      case Kind::Move:
        if (!movedSincePress_) firstMoveThisFrame = true;
        movedSincePress_ = true;
        break;
      case Kind::Release:
        released_ = true;
        held_ = false;
        break;
    }
  }
}

}  // namespace engine
