#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

/// Root of a UI tree: its rectangle is the whole canvas, the 1080 x 1920 reference made
/// taller (or wider) to the screen's aspect, so that the reference always fits inside it and
/// one canvas unit stays the same share of the screen's width (or height).
class Canvas : public Component {
 public:
  static constexpr vec2 kReferenceSize{1080, 1920};
  int sortOrder = 0;

  /// The canvas on a screen of `screen` pixels (the reference for an empty one).
  static constexpr vec2 sizeFor(vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return kReferenceSize;
    if (screen.y * kReferenceSize.x > screen.x * kReferenceSize.y)
      return {kReferenceSize.x, kReferenceSize.x * screen.y / screen.x};
    return {kReferenceSize.y * screen.x / screen.y, kReferenceSize.y};
  }
};

}  // namespace engine
