#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "tests/tween/allocation_count.h"
#include "tween/curves/curves.h"

namespace {

// 65,536 fractions in random order: too many for a branch predictor to learn the pattern.
constexpr std::size_t kInputs = 1 << 16;

const std::vector<float>& fractions() {
  static const std::vector<float> values = [] {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<float> v(kInputs);
    for (float& t : v) t = u(rng);
    return v;
  }();
  return values;
}

/// The exponential-out equation written directly: the yardstick for curve evaluation.
void BM_ExpoOutPowf(benchmark::State& state) {
  const std::vector<float>& in = fractions();
  std::size_t i = 0;
  for (auto _ : state) {
    const float t = in[i++ & (kInputs - 1)];
    benchmark::DoNotOptimize(t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t));
  }
}
BENCHMARK(BM_ExpoOutPowf);

void evaluateAll(benchmark::State& state, const tween::EasingCurve& curve) {
  const std::vector<float>& in = fractions();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(curve.evaluate(in[i++ & (kInputs - 1)]));
}

void BM_Curve13Keys(benchmark::State& state) {
  const tween::EasingCurve curve = tween::Curves::ExpoEaseOut();
  evaluateAll(state, curve);
}
BENCHMARK(BM_Curve13Keys);

void BM_Curve38Keys(benchmark::State& state) {
  const tween::EasingCurve curve = tween::Curves::BounceEaseInOut();
  evaluateAll(state, curve);
}
BENCHMARK(BM_Curve38Keys);

void BM_ReadCurve38Keys(benchmark::State& state) {
  benchmark::DoNotOptimize(tween::Curves::BounceEaseInOut());  // the table, built once
  const std::size_t before = tween_testing::allocationCount();
  for (auto _ : state) {
    tween::EasingCurve curve = tween::Curves::BounceEaseInOut();
    benchmark::DoNotOptimize(curve);
  }
  state.counters["allocs_per_read"] =
      static_cast<double>(tween_testing::allocationCount() - before) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadCurve38Keys);

/// For comparison, not a budget: copying a curve that owns its 38 keys (one built from keys, or a
/// library curve once changed) moves all of them.
void BM_CopyOwnedCurve38Keys(benchmark::State& state) {
  tween::EasingCurve owned = tween::Curves::BounceEaseInOut();
  owned.setKey(0, owned.key(0));  // now holds its own keys
  for (auto _ : state) {
    tween::EasingCurve copy = owned;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyOwnedCurve38Keys);

}  // namespace
