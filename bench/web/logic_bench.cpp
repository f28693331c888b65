// The game logic's cost per frame: the game scene played by the runner's bot for whole levels,
// frames timed in-process (no start-up, no rendering). Built natively and for node alike, so
// that bench/web/logic_ratio.mjs can set WebAssembly against native in one run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/settings.h"
#include "app/sim/session.h"

int main(int argc, char** argv) {
  const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  constexpr int kFramesPerLevel = 60 * 60;
  double best = 1e30;
  for (int level = 0; level < levels; ++level) {
    sim::RunConfig config;
    config.scene = "game";
    config.autoplay = true;
    config.seed = 7 + static_cast<std::uint64_t>(level);
    sim::Session session(config, {}, hoops::Settings{});
    if (const auto error = session.open()) {
      std::fprintf(stderr, "logic_bench: %s\n", error->c_str());
      return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerLevel; ++f) session.frame();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count() / kFramesPerLevel);
  }
  std::printf("%.3f\n", best);
  return 0;
}
