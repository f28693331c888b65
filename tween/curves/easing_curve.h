#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "tween/curves/keyframe.h"

namespace tween {

/// An easing curve: up to kMaxKeys keyframes with strictly increasing times, evaluated by cubic
/// Hermite interpolation. A plain value with inline storage: copying one never allocates, and
/// every holder owns its own keys.
class EasingCurve {
 public:
  static constexpr std::size_t kMaxKeys = 38;

  /// A curve without keys; it evaluates to 0 everywhere.
  EasingCurve() = default;
  /// Keys in order of strictly increasing time; keys beyond kMaxKeys are dropped with a log error.
  explicit EasingCurve(std::span<const Keyframe> keys);
  EasingCurve(std::initializer_list<Keyframe> keys)
      : EasingCurve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

  // Copies move only the keys in use, not the whole inline array.
  EasingCurve(const EasingCurve& other) { assign(other); }
  EasingCurve& operator=(const EasingCurve& other) {
    if (this != &other) assign(other);
    return *this;
  }

  /// Value at `t`: the end keys' values outside the key range (so fractions above 1 give the last
  /// value), the left key's value on a segment with an infinite tangent, otherwise the Hermite
  /// segment with tangents scaled by the key interval.
  float evaluate(float t) const;

  std::size_t size() const { return size_; }
  std::span<const Keyframe> keys() const { return {keys_, size_}; }
  /// Keys to edit in place; the caller keeps the times strictly increasing.
  std::span<Keyframe> keys() { return {keys_, size_}; }

 private:
  void assign(const EasingCurve& other);

  std::uint32_t size_ = 0;
  Keyframe keys_[kMaxKeys];
};

}  // namespace tween
