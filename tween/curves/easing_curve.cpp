#include "tween/curves/easing_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/events/log.h"

namespace tween {

EasingCurve::EasingCurve(std::span<const Keyframe> keys) {
  std::size_t n = keys.size();
  if (n > kMaxKeys) {
    engine::log::error("easing curve of " + std::to_string(n) + " keys cut to " +
                       std::to_string(kMaxKeys));
    n = kMaxKeys;
  }
  std::copy_n(keys.begin(), n, keys_);
  size_ = static_cast<std::uint32_t>(n);
}

void EasingCurve::assign(const EasingCurve& other) {
  std::copy_n(other.keys_, other.size_, keys_);
  size_ = other.size_;
}

float EasingCurve::evaluate(float t) const {
  if (size_ == 0) return 0.0f;
  const Keyframe* first = keys_;
  const Keyframe& last = keys_[size_ - 1];
  // Written so that a NaN fraction lands on the first key instead of in the search.
  if (!(t > first->time)) return first->value;
  if (t >= last.time) return last.value;

  // Last key with time <= t among the segment starts, without data-dependent branches: the
  // conditional move keeps random fractions from costing a misprediction per level.
  const Keyframe* base = first;
  std::size_t len = size_ - 1;
  while (len > 1) {
    const std::size_t half = len / 2;
    base = base[half].time <= t ? base + half : base;
    len -= half;
  }
  const Keyframe& k0 = base[0];
  const Keyframe& k1 = base[1];
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  const float d = k1.time - k0.time;
  const float s = (t - k0.time) / d;
  const float m0 = k0.outTangent * d;
  const float m1 = k1.inTangent * d;
  const float s2 = s * s;
  const float s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
         (s3 - s2) * m1;
}

}  // namespace tween
