#pragma once

#include <cstdint>

namespace engine {

/// The one seeded random source of an app. Its own distributions (not the standard library's)
/// keep sequences identical across platforms for a seed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);

  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  /// Uniform float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  /// Uniform float in [0, 1].
  float value();

 private:
  std::uint64_t next();
  std::uint64_t state_[4];
};

}  // namespace engine
