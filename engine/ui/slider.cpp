/*
 * Clamps slider writes; swapped bounds are sorted because std::clamp needs lo <= hi.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace engine {

void Slider::setValue(float v) {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
}

}  // namespace engine
