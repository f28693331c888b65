// Loop overhead of the engine: frames, routines and calls by name.
#include <benchmark/benchmark.h>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace {

class Ticker : public engine::Component {
 public:
  int ticks = 0;
  void update() override { ++ticks; }
  void poke() { ++ticks; }
  engine::Routine oneWait() {
    co_await engine::NextFrame{};
    ++ticks;
  }
  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table{HOOPS_OP(Ticker, poke)};
    return table;
  }
};

// A frame of N objects with one ticking component each; per-object time should not grow with N
// (compare ns_per_object of the two sizes in one run).
void BM_FrameOfObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::App app;
  app.registerScene("bench", [count](engine::Scene& s) {
    for (int i = 0; i < count; ++i) s.create("o" + std::to_string(i)).addComponent<Ticker>();
  });
  app.loadSceneNow("bench");
  app.frame(1.0f / 60.0f);
  for (auto _ : state) app.frame(1.0f / 60.0f);
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfObjects)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  engine::App app;
  app.registerScene("bench", [](engine::Scene&) {});
  app.loadSceneNow("bench");
  for (auto _ : state) app.frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Start a routine, let it run to its wait, and resume it once (one routine pass).
void BM_RoutineStartAndResume(benchmark::State& state) {
  engine::App app;
  Ticker* t = nullptr;
  app.registerScene("bench", [&](engine::Scene& s) { t = &s.create("t").addComponent<Ticker>(); });
  app.loadSceneNow("bench");
  app.frame(1.0f / 60.0f);
  constexpr int kBatch = 256;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) t->startRoutine(t->oneWait());
    app.frame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_RoutineStartAndResume)->Unit(benchmark::kMicrosecond);

void BM_CallByName(benchmark::State& state) {
  engine::App app;
  Ticker* t = nullptr;
  app.registerScene("bench", [&](engine::Scene& s) { t = &s.create("t").addComponent<Ticker>(); });
  app.loadSceneNow("bench");
  for (auto _ : state) {
    benchmark::DoNotOptimize(t->gameObject().sendMessage("poke"));
  }
}
BENCHMARK(BM_CallByName);

}  // namespace

BENCHMARK_MAIN();
