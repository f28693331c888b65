#pragma once

#include <algorithm>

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

}  // namespace tween
