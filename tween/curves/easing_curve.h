#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "tween/curves/keyframe.h"

namespace tween {

class Curves;

/// An easing curve: up to kMaxKeys keyframes with strictly increasing times, evaluated by cubic
/// Hermite interpolation. A plain value with inline storage for its keys: copying one never
/// allocates, and changing one never changes another. A curve read from `Curves` shares the
/// library's immutable table until it is first changed, when it copies the keys into its own
/// storage.
class EasingCurve {
 public:
  static constexpr std::size_t kMaxKeys = 38;

  /// A curve without keys; it evaluates to 0 everywhere.
  EasingCurve() = default;
  /// Keys in order of strictly increasing time; keys beyond kMaxKeys are dropped with a log error.
  explicit EasingCurve(std::span<const Keyframe> keys);
  EasingCurve(std::initializer_list<Keyframe> keys)
      : EasingCurve(std::span<const Keyframe>(keys.begin(), keys.size())) {}

  EasingCurve(const EasingCurve& other) { assign(other); }
  EasingCurve& operator=(const EasingCurve& other) {
    if (this != &other) assign(other);
    return *this;
  }

  /// Value at `t`: the end keys' values outside the key range (so fractions above 1 give the last
  /// value, and NaN the first), the left key's value on a segment with an infinite tangent,
  /// otherwise the Hermite segment with tangents scaled by the key interval.
  float evaluate(float t) const;
  /// The same, with `segment` remembering where the previous call found t (kNoSegment at first):
  /// a tween's fraction moves little from step to step, so the search is mostly skipped.
  float evaluate(float t, std::uint32_t& segment) const;
  static constexpr std::uint32_t kNoSegment = UINT32_MAX;

  std::size_t size() const { return keys_->size; }
  /// Key `index` (< size()).
  Keyframe key(std::size_t index) const;
  /// Replaces key `index` (< size()); the caller keeps the times strictly increasing.
  void setKey(std::size_t index, const Keyframe& key);

  /// The library curve (from `Curves`) whose keys this curve reads while unchanged, or null when
  /// it holds its own. Library curves live as long as the program and never change.
  const EasingCurve* library() const { return library_; }

 private:
  friend class Curves;

  // Four key times per vector, so the segment search compares a whole block of times at once.
  using Lanes = float __attribute__((vector_size(16)));
  static constexpr std::size_t kLanes = 4;
  static constexpr std::size_t kBlocks = (kMaxKeys + kLanes - 1) / kLanes;

  /// A key's value and tangents as given, for key().
  struct Shape {
    float value;
    float inTangent;
    float outTangent;
  };
  /// The Hermite segment from key i to key i + 1 as a cubic in s = (t - time_i) / span:
  /// c0 + s·(c1 + s·(c2 + s·c3)). A step (an infinite tangent) is the constant c0; the entry
  /// past the last segment holds the last key's value as its c0.
  struct Segment {
    float c0, c1, c2, c3;
  };

  /// The keys laid out for evaluation. Slots past the last key up to the end of its block hold
  /// +infinity, so they never count as lying at or before t; blocks past that are never read.
  struct Table {
    std::uint32_t size = 0;
    Lanes times[kBlocks];
    Segment segments[kMaxKeys];
    float inverseSpans[kMaxKeys];
    Shape shapes[kMaxKeys];

    float time(std::size_t index) const { return times[index / kLanes][index % kLanes]; }
  };

  /// A curve that reads the keys of `library`, which outlives every curve (a library table).
  struct SharedTable {};
  EasingCurve(SharedTable, const EasingCurve& library) : keys_(&library.own_), library_(&library) {}

  static std::size_t blocksFor(std::size_t keys) { return (keys + kLanes - 1) / kLanes; }
  /// How many keys lie at or before t.
  static std::size_t countAtOrBefore(const Table& k, float t);
  /// The cubic of segment i (from key i to key i + 1) at t.
  static float segmentValue(const Table& k, std::size_t i, float t);
  void assign(const EasingCurve& other);
  /// Copies `from` into own storage and reads from there from now on.
  void takeOwnership(const Table& from);
  /// Derives the segments from the keys.
  void buildSegments();

  const Table* keys_ = &own_;
  const EasingCurve* library_ = nullptr;
  Table own_;
};

// Inline: tweens evaluate once per step, and a call would cost about as much as the search.
inline std::size_t EasingCurve::countAtOrBefore(const Table& k, float t) {
  // Comparisons with NaN are false, so NaN counts none.
  using Counts = std::int32_t __attribute__((vector_size(16)));
  const Lanes at = {t, t, t, t};
  Counts atOrBefore = {0, 0, 0, 0};
  const std::size_t blocks = blocksFor(k.size);
  for (std::size_t b = 0; b < blocks; ++b) atOrBefore -= (k.times[b] <= at);  // true lanes are -1
  return static_cast<std::size_t>(atOrBefore[0] + atOrBefore[1] + atOrBefore[2] + atOrBefore[3]);
}

inline float EasingCurve::segmentValue(const Table& k, std::size_t i, float t) {
  const Segment& c = k.segments[i];
  const float s = (t - k.time(i)) * k.inverseSpans[i];
  // Estrin's split: the two halves do not wait on each other.
  return (c.c0 + s * c.c1) + (s * s) * (c.c2 + s * c.c3);
}

inline float EasingCurve::evaluate(float t) const {
  std::uint32_t anywhere = kNoSegment;
  return evaluate(t, anywhere);
}

inline float EasingCurve::evaluate(float t, std::uint32_t& segment) const {
  const Table& k = *keys_;
  const std::size_t hint = segment;
  // Taken almost always by a running tween; its test does not hold up the arithmetic.
  if (hint + 1 < k.size && k.time(hint) <= t && t < k.time(hint + 1)) {
    return segmentValue(k, hint, t);
  }
  const std::size_t count = countAtOrBefore(k, t);
  if (count == 0) return k.size == 0 ? 0.0f : k.segments[0].c0;
  if (count >= k.size) return k.segments[k.size - 1].c0;
  segment = static_cast<std::uint32_t>(count - 1);
  return segmentValue(k, count - 1, t);
}

}  // namespace tween
