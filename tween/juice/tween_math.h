#pragma once

#include <algorithm>

#include "engine/math/math.h"

namespace tween {

/// Completed fraction of a tween of `aTime` seconds begun at `aStart`, unclamped. A tween without
/// a positive duration is complete at once (rather than dividing by zero or running backwards).
inline float fractionSince(double aNow, double aStart, float aTime) {
  return aTime > 0 ? static_cast<float>((aNow - aStart) / aTime) : 1.0f;
}

/// The same, clamped to [0, 1].
inline float clampedFractionSince(double aNow, double aStart, float aTime) {
  return std::clamp(fractionSince(aNow, aStart, aTime), 0.0f, 1.0f);
}

/// Clamped interpolation that lands on `b` itself once `s` reaches 1, where a + (b - a) * 1 can
/// miss it by a rounding step: tweens promise to arrive exactly.
template <class T>
T lerpTo(const T& a, const T& b, float s) {
  return s >= 1 ? b : engine::lerp(a, b, s);
}

}  // namespace tween
