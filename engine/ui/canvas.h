#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

/// Root of a UI tree: its rectangle is the whole 1080 x 1920 reference canvas.
class Canvas : public Component {
 public:
  static constexpr vec2 kReferenceSize{1080, 1920};
  int sortOrder = 0;
};

}  // namespace engine
