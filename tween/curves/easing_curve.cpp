/*
 * Turns keyframes into the tables that evaluation reads: blocks of times, cubic coefficients and
 * inverse spans. Construction and setKey both end in buildSegments, because evaluation uses the
 * derived segments and never the stored tangents. A curve reads through keys_, which points either
 * at a shared library table or at own_; takeOwnership copies the shared keys and switches the
 * pointer before a write, so the library table stays as it was.
 */
#include "tween/curves/easing_curve.h"

#include <cmath>
#include <cstring>
#include <limits>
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
  own_.size = static_cast<std::uint32_t>(n);
  for (std::size_t b = 0; b < blocksFor(n); ++b) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const std::size_t i = b * kLanes + lane;
      // Five keys use two blocks, and slots 5 to 7 get infinity.
      own_.times[b][lane] = i < n ? keys[i].time : std::numeric_limits<float>::infinity();
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    own_.shapes[i] = {keys[i].value, keys[i].inTangent, keys[i].outTangent};
  }
  buildSegments();
}

void EasingCurve::assign(const EasingCurve& other) {
  if (other.library_) {
    keys_ = other.keys_;
    library_ = other.library_;
  } else {
    // other.keys_ points into other here, so copying the pointer would tie this curve to the
    // other's lifetime.
    takeOwnership(other.own_);
  }
}

void EasingCurve::takeOwnership(const Table& from) {
  if (&from != &own_) {
    // Only the blocks and shapes in use: the rest of the storage is never read.
    own_.size = from.size;
    std::memcpy(own_.times, from.times, blocksFor(from.size) * sizeof(Lanes));
    std::memcpy(own_.segments, from.segments, from.size * sizeof(Segment));
    std::memcpy(own_.inverseSpans, from.inverseSpans, from.size * sizeof(float));
    std::memcpy(own_.shapes, from.shapes, from.size * sizeof(Shape));
  }
  keys_ = &own_;
  library_ = nullptr;
}

Keyframe EasingCurve::key(std::size_t index) const {
  const Shape& s = keys_->shapes[index];
  return Keyframe(keys_->time(index), s.value, s.inTangent, s.outTangent);
}

void EasingCurve::setKey(std::size_t index, const Keyframe& key) {
  // own_ does not hold the shared keys yet; without this copy the new key would land in a table
  // that is not read.
  if (library_) takeOwnership(*keys_);
  own_.times[index / kLanes][index % kLanes] = key.time;
  own_.shapes[index] = {key.value, key.inTangent, key.outTangent};
  buildSegments();
}

void EasingCurve::buildSegments() {
  const std::size_t n = own_.size;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Shape& k0 = own_.shapes[i];
    const Shape& k1 = own_.shapes[i + 1];
    const double d = static_cast<double>(own_.time(i + 1)) - own_.time(i);
    own_.inverseSpans[i] = static_cast<float>(1 / d);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) {
      own_.segments[i] = {k0.value, 0, 0, 0};  // a step holds the left key's value
      continue;
    }
    // Tangents scale by the key interval; the Hermite basis
    // (2s³ - 3s² + 1)·v0 + (s³ - 2s² + s)·m0 + (-2s³ + 3s²)·v1 + (s³ - s²)·m1 gathered by powers.
    const double m0 = k0.outTangent * d;
    const double m1 = k1.inTangent * d;
    const double dv = static_cast<double>(k1.value) - k0.value;
    // Values 0 and 1, both tangents 1 and d = 1 give m0 = m1 = dv = 1, so c2 = 3 - 2 - 1 = 0 and
    // c3 = 1 + 1 - 2 = 0: a straight line.
    own_.segments[i] = {k0.value, static_cast<float>(m0), static_cast<float>(3 * dv - 2 * m0 - m1),
                        static_cast<float>(m0 + m1 - 2 * dv)};
  }
  if (n > 0) {
    own_.segments[n - 1] = {own_.shapes[n - 1].value, 0, 0, 0};
    own_.inverseSpans[n - 1] = 0;
  }
}

}  // namespace tween
