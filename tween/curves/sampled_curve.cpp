/*
 * Turns an easing equation into a keyframe curve by evaluating it at the given times, then
 * deriving each key's tangents from the slopes between neighbouring samples.
 */
#include "tween/curves/sampled_curve.h"

#include <algorithm>
#include <array>

namespace tween {

EasingCurve sampleEquation(penner::Equation equation, std::span<const float> times,
                           std::span<const float> brokenAt) {
  const std::size_t n = std::min(times.size(), EasingCurve::kMaxKeys);
  std::array<float, EasingCurve::kMaxKeys> values{};
  for (std::size_t i = 0; i < n; ++i) values[i] = static_cast<float>(equation(times[i]));

  // Chords from the stored keys, so that the tangents agree with what the curve holds.
  auto chord = [&](std::size_t a, std::size_t b) {
    return (static_cast<double>(values[b]) - values[a]) /
           (static_cast<double>(times[b]) - times[a]);
  };
  std::array<Keyframe, EasingCurve::kMaxKeys> keys;
  for (std::size_t i = 0; i < n; ++i) {
    const bool hasLeft = i > 0;
    const bool hasRight = i + 1 < n;
    const double left = hasLeft ? chord(i - 1, i) : 0;
    const double right = hasRight ? chord(i, i + 1) : 0;
    double in = hasLeft ? left : right;
    double out = hasRight ? right : left;
    // The match is on exact float equality, so brokenAt must hold the very values found in times.
    const bool broken = std::find(brokenAt.begin(), brokenAt.end(), times[i]) != brokenAt.end();
    // Samples (0, 0), (0.5, 0.25) and (1, 1) have chords 0.5 and 1.5, so the middle key gets 1 on
    // both sides, or 0.5 and 1.5 when broken.
    if (hasLeft && hasRight && !broken) in = out = (left + right) / 2;
    keys[i] = Keyframe(times[i], values[i], static_cast<float>(in), static_cast<float>(out));
  }
  return EasingCurve(std::span<const Keyframe>(keys.data(), n));
}

}  // namespace tween
