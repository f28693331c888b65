/*
 * Folds the queued events, in order, into one state per frame: the press, release and back flags
 * are cleared each time, while held and position carry over.
 */
#include "engine/input/input.h"

namespace engine {

void Input::sample() {
  pressed_ = released_ = back_ = false;
  for (const Raw& raw : queue_) {
    switch (raw.kind) {
      case Kind::Press:
        pressed_ = held_ = true;
        position_ = raw.position;
        break;
      case Kind::Move:
        position_ = raw.position;
        break;
      case Kind::Release:
        released_ = true;
        held_ = false;
        position_ = raw.position;
        break;
      case Kind::Back:
        back_ = true;
        break;
    }
  }
  queue_.clear();
}

}  // namespace engine
