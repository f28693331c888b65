/*
 * Turns the host's multi-finger touches into press, move and release of one pointer, keeping the
 * id of the finger that owns it.
 */
#include "phone/touch_feed.h"

#include <cmath>
#include <string>

#include "engine/events/log.h"
#include "engine/input/input.h"

namespace phone {

void TouchFeed::touch(int action, int pointerId, float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    engine::log::warning("touch dropped: position is not a number");
    return;
  }
  // With a height of 1920, a touch at y 100 becomes 1820.
  const engine::vec2 at{x, height_ - y};
  switch (action) {
    case Down:
    case PointerDown:
      if (pointer_) return;
      pointer_ = pointerId;
      last_ = at;
      input_.press(at);
      return;
    case Move:
      // An empty pointer_ equals no id, so moves without a tracked finger are dropped too.
      if (pointer_ != pointerId) return;
      last_ = at;
      input_.move(at);
      return;
    case Up:
    case PointerUp:
      if (pointer_ != pointerId) return;
      pointer_.reset();
      input_.release(at);
      return;
    case Cancel:
      if (!pointer_) return;
      pointer_.reset();
      input_.release(last_);
      return;
    default:
      engine::log::warning("touch dropped: unknown action " + std::to_string(action));
      return;
  }
}

}  // namespace phone
