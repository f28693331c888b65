// What a `hoops --screenshot` run spends besides its one frame: the sounds it used to
// synthesise, the PNG compression level, and drawing frames nobody reads (`--after`).
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include "app/bootstrap.h"
#include "bench/frontend/offscreen_desktop.h"
#include "engine/app/app.h"
#include "frontend/audio/mixer.h"
#include "frontend/audio/sound_player.h"
#include "frontend/gl/gl.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/render/frame_target.h"
#include "tests/support/temp_dir.h"

namespace {

frontend::Desktop& desktop() { return bench_support::offscreenDesktop(540, 960); }

// Every clip the game names, as a screenshot run synthesised them before it was muted.
void BM_SynthesiseKnownClips(benchmark::State& state) {
  for (auto _ : state) {
    frontend::SoundPlayer player(nullptr);
    player.preloadKnownClips();
    benchmark::DoNotOptimize(player.clip("hitnetSound"));
  }
}
BENCHMARK(BM_SynthesiseKnownClips)->Unit(benchmark::kMillisecond)->UseRealTime();

// A game frame's pixels deflated at stb's default level 8 and at the level 1 now used.
void BM_CompressGameFrame(benchmark::State& state) {
  testing_support::TempDir dir;
  hoops::Game game({dir.path()});
  game.open("game");
  for (int i = 0; i < 60; ++i) game.frame(1.0f / 60.0f);
  frontend::FrameRenderer& renderer = desktop().renderer();
  renderer.draw(game.app(), {540, 960}, std::nullopt, {});
  const std::vector<std::uint8_t> pixels = renderer.target().readPixels();
  std::size_t bytes = 0;
  for (auto _ : state) {
    stbi_write_png_compression_level = static_cast<int>(state.range(0));
    bytes = 0;
    stbi_write_png_to_func(
        [](void* context, void*, int size) { *static_cast<std::size_t*>(context) += size; }, &bytes,
        540, 960, 4, pixels.data(), 540 * 4);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CompressGameFrame)
    ->Arg(8)
    ->Arg(1)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Six seconds of the game scene as `--after 6` plays them: drawing every frame, or only the
// last, the one the picture is read from.
void BM_AfterSixSeconds(benchmark::State& state) {
  const bool everyFrame = state.range(0) != 0;
  frontend::FrameRenderer& renderer = desktop().renderer();
  for (auto _ : state) {
    state.PauseTiming();
    testing_support::TempDir dir;
    {
      hoops::Game game({dir.path()});
      game.open("game");
      state.ResumeTiming();
      for (int i = 0; i < 360; ++i) {
        game.frame(1.0f / 60.0f);
        if (everyFrame || i == 359) renderer.draw(game.app(), {540, 960}, std::nullopt, {});
      }
      glFinish();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AfterSixSeconds)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("every_frame")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
