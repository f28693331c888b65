/*
 * Passes events on in arrival order and ends the frame early where needed: a press, move and
 * release arriving together take three calls.
 */
#include "engine/input/pointer_queue.h"

#include "engine/input/input.h"

namespace engine {

void PointerQueue::deliver(Input& input) {
  bool firstMoveThisFrame = false;
  while (!held_.empty()) {
    const Held e = held_.front();
    // The release is still at the front here, and the next call starts with the flag false.
    if (e.kind == Kind::Release && firstMoveThisFrame) return;  // the swipe starts first
    held_.pop_front();
    switch (e.kind) {
      case Kind::Press:
        input.queuePress(e.position);
        movedSincePress_ = false;
        return;  // the press alone this frame
      case Kind::Move:
        input.queueMove(e.position);
        if (!movedSincePress_) firstMoveThisFrame = true;
        movedSincePress_ = true;
        break;
      case Kind::Release:
        input.queueRelease(e.position);
        break;
    }
  }
}

}  // namespace engine
