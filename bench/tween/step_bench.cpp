#include <benchmark/benchmark.h>
#include <tweeny.h>

#include <cstddef>
#include <cstdint>  // tweeny's header uses the fixed-width integers without including this
#include <random>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "tests/tween/allocation_count.h"
#include "tween/juice/juice.h"

namespace {

constexpr int kTweens = 10000;

/// Random start and end points of the tweens.
struct Path {
  engine::vec3 from, to;
  float fraction;  // where on its curve the tween is when the measurement starts
};

std::vector<Path> paths() {
  std::mt19937 rng(4242);
  std::uniform_real_distribution<float> coordinate(-100, 100);
  // Spread over the curve so the segment searched differs from tween to tween.
  std::uniform_real_distribution<float> fraction(0.01f, 0.85f);
  std::vector<Path> out(kTweens);
  for (Path& p : out) {
    p.from = {coordinate(rng), coordinate(rng), coordinate(rng)};
    p.to = {coordinate(rng), coordinate(rng), coordinate(rng)};
    p.fraction = fraction(rng);
  }
  return out;
}

/// One iteration: a frame of one physics step, in which each of the 10,000 MoveTo routines takes
/// one step (registry test, clock, curve, interpolation, world-position write).
void BM_JuiceMoveToStep(benchmark::State& state) {
  engine::App app;
  app.registerScene("bench", [](engine::Scene& s) {
    s.create("juice").addComponent<tween::Juice>();
    for (int i = 0; i < kTweens; ++i) s.create("mover");
  });
  app.loadSceneNow("bench");
  app.frame(engine::Time::kFixedDeltaTime);
  tween::Juice& juice = *tween::Juice::Instance;
  std::vector<engine::Transform*> movers;
  app.forEachObject([&](engine::GameObject& o) {
    if (o.name() == "mover") movers.push_back(&o.transform());
  });

  // All tweens start now; one long frame (physics drops its backlog) then puts each at its
  // fraction, jump / duration.
  constexpr double kJump = 5000;
  const std::vector<Path> route = paths();
  for (int i = 0; i < kTweens; ++i) {
    movers[i]->setPosition(route[i].from);
    juice.MoveTo(movers[i], static_cast<float>(kJump / route[i].fraction), route[i].to, false,
                 tween::Curves::ExpoEaseOut());
  }
  app.frame(static_cast<float>(kJump));
  app.frame(engine::Time::kFixedDeltaTime);

  const double fixedBefore = app.time().fixedTime();
  const std::size_t allocationsBefore = tween_testing::allocationCount();
  for (auto _ : state) app.frame(engine::Time::kFixedDeltaTime);
  const double steps = static_cast<double>(state.iterations()) * kTweens;
  state.counters["allocs_per_step"] =
      static_cast<double>(tween_testing::allocationCount() - allocationsBefore) / steps;
  state.counters["items"] = kTweens;

  const double physicsSteps =
      (app.time().fixedTime() - fixedBefore) / engine::Time::kFixedDeltaTime;
  if (std::abs(physicsSteps - static_cast<double>(state.iterations())) > 0.5) {
    state.SkipWithError("a frame did not take exactly one physics step");
  }
  for (engine::Transform* m : movers) {
    if (!juice.ObjectRegistered(engine::AnyHandle(m))) state.SkipWithError("a tween finished");
  }
}
BENCHMARK(BM_JuiceMoveToStep)->Unit(benchmark::kMicrosecond);

/// Steps every tween of `tweens` by 20 ms an iteration from its fraction on `route`, keeping
/// `position(i, value)` of tween i; back to the start points every 2 s of tween time, so no tween
/// runs into its end.
template <class Tween, class Position>
void stepTweeny(benchmark::State& state, std::vector<Tween>& tweens, const std::vector<Path>& route,
                Position position) {
  auto rewind = [&] {
    for (int i = 0; i < kTweens; ++i) tweens[i].seek(route[i].fraction);
  };
  rewind();
  std::vector<engine::vec3> positions(kTweens);

  int sinceRewind = 0;
  const std::size_t allocationsBefore = tween_testing::allocationCount();
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      positions[i] = position(i, tweens[i].step(static_cast<std::int32_t>(20)));
    }
    benchmark::DoNotOptimize(positions.data());
    if (++sinceRewind == 100) {
      state.PauseTiming();
      rewind();
      sinceRewind = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(tween_testing::allocationCount() - allocationsBefore) /
      (static_cast<double>(state.iterations()) * kTweens);
  state.counters["items"] = kTweens;
}

/// The same work in tweeny as tweeny users write it: three floats per tween, each eased through
/// the same 13-key curve, one step each.
void BM_TweenyStep(benchmark::State& state) {
  const tween::EasingCurve curve = tween::Curves::ExpoEaseOut();
  const tween::EasingCurve* shared = &curve;
  const auto ease = [shared](float p, float a, float b) {
    return a + (b - a) * shared->evaluate(p);
  };
  const std::vector<Path> route = paths();
  std::vector<tweeny::tween<float, float, float>> tweens;
  tweens.reserve(kTweens);
  for (const Path& p : route) {
    tweens.push_back(tweeny::from(p.from.x, p.from.y, p.from.z)
                         .to(p.to.x, p.to.y, p.to.z)
                         .during(60000)
                         .via(ease, ease, ease));
  }
  stepTweeny(state, tweens, route,
             [](int, const auto& v) { return engine::vec3(v[0], v[1], v[2]); });
}
BENCHMARK(BM_TweenyStep)->Unit(benchmark::kMicrosecond);

/// The fair peer: the work a Juice MoveTo step does, in tweeny. Each tween eases one fraction
/// through the same curve, remembering its segment from step to step as a running Juice tween
/// does, and the three coordinates are interpolated from it by hand.
void BM_TweenyFractionStep(benchmark::State& state) {
  const tween::EasingCurve curve = tween::Curves::ExpoEaseOut();
  const tween::EasingCurve* shared = &curve;
  const std::vector<Path> route = paths();
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    tweens.push_back(tweeny::from(0.0f).to(1.0f).during(60000).via(
        [shared, segment = tween::EasingCurve::kNoSegment](float p, float a, float b) mutable {
          return a + (b - a) * shared->evaluate(p, segment);
        }));
  }
  stepTweeny(state, tweens, route, [&route](int i, float eased) {
    return route[i].from + (route[i].to - route[i].from) * eased;
  });
}
BENCHMARK(BM_TweenyFractionStep)->Unit(benchmark::kMicrosecond);

}  // namespace
