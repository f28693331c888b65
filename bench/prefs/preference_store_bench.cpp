// Cost of preference writes on the main thread. The store file lives in a fresh directory under
// HOOPS_BENCH_DIR (default: the working directory) so that syncs reach a real disk; /tmp may be
// a memory file system where a sync costs nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/prefs/preference_store.h"
#include "tests/support/temp_dir.h"

namespace {

std::filesystem::path benchParent() {
  const char* dir = std::getenv("HOOPS_BENCH_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// The record's integer keys, written in turn as a level's worth of play would.
constexpr std::array<const char*, 8> kKeys{"Best",   "mondaymark", "Canunlocknext",    "life",
                                           "player", "Coin",       "videoadviewcount", "Buy3"};

// One write per iteration; the frame's commit runs after every `writesPerCommit` writes.
void BM_SetIntCommitted(benchmark::State& state) {
  const auto writesPerCommit = static_cast<std::int64_t>(state.range(0));
  testing_support::TempDir dir(benchParent());
  engine::PreferenceStore store(dir / "prefs.sqlite");
  std::int64_t n = 0;
  for (auto _ : state) {
    store.setInt(kKeys[static_cast<std::size_t>(n) % kKeys.size()], static_cast<std::int32_t>(n));
    if (++n % writesPerCommit == 0) store.commitPending();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntCommitted)->ArgName("writesPerCommit")->Arg(1)->Arg(60);

void BM_SetStringCommitted(benchmark::State& state) {
  const auto writesPerCommit = static_cast<std::int64_t>(state.range(0));
  testing_support::TempDir dir(benchParent());
  engine::PreferenceStore store(dir / "prefs.sqlite");
  std::int64_t n = 0;
  for (auto _ : state) {
    store.setString("lasttime", n % 2 ? "2026-03-02 08:30:00" : "2026-03-02 08:30:01");
    if (++n % writesPerCommit == 0) store.commitPending();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetStringCommitted)->ArgName("writesPerCommit")->Arg(1)->Arg(60);

// The consent write: one value and a durable flush.
void BM_FlushOneWrite(benchmark::State& state) {
  testing_support::TempDir dir(benchParent());
  engine::PreferenceStore store(dir / "prefs.sqlite");
  std::int32_t n = 0;
  for (auto _ : state) {
    store.setInt("Useragree", ++n);
    store.flush();
  }
}
BENCHMARK(BM_FlushOneWrite)->Unit(benchmark::kMicrosecond);

// A flush after the frame's commit already wrote everything: only the sync remains.
void BM_FlushAfterCommit(benchmark::State& state) {
  testing_support::TempDir dir(benchParent());
  engine::PreferenceStore store(dir / "prefs.sqlite");
  std::int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.setInt("Useragree", ++n);
    store.commitPending();
    state.ResumeTiming();
    store.flush();
  }
}
BENCHMARK(BM_FlushAfterCommit)->Unit(benchmark::kMicrosecond);

// A first start: the store file is created (and closed) with nothing in it yet.
void BM_CreateStore(benchmark::State& state) {
  testing_support::TempDir dir(benchParent());
  int n = 0;
  for (auto _ : state) {
    engine::PreferenceStore store(dir / ("prefs-" + std::to_string(n++) + ".sqlite"));
  }
}
BENCHMARK(BM_CreateStore)->Unit(benchmark::kMicrosecond);

// The checkpoint at a level's end: a level's worth of committed writes folded into the file.
void BM_CheckpointAfterLevel(benchmark::State& state) {
  testing_support::TempDir dir(benchParent());
  engine::PreferenceStore store(dir / "prefs.sqlite");
  std::int32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int frame = 0; frame < 30; ++frame) {
      store.setInt("Best", ++n);
      store.commitPending();
    }
    state.ResumeTiming();
    store.checkpoint();
  }
}
BENCHMARK(BM_CheckpointAfterLevel)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  engine::PreferenceStore store({});
  for (const char* key : kKeys) store.setInt(key, 1);
  std::size_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt(kKeys[n++ % kKeys.size()], 0));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
