// Headless frames of the game scene (frame loop, game components, UI model, physics) and a
// whole 45-second level played by the bot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/events.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pool.h"
#include "game/game_mgr.h"
#include "game/timed_object_destroyer.h"
#include "scenes/game_scene.h"
#include "tests/tween/allocation_count.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The game scene, loaded and run until the fake ball is shown, with a level that does not end.
struct GameScene {
  GameScene() : app(std::make_unique<engine::App>()) {
    app->registerScene("game", scenes::buildGameScene);
    app->loadSceneNow("game");
    for (int i = 0; i < 120; ++i) app->frame(kFrame);
    app->find("GameManager")->getComponent<game::GameMgr>()->setTimeRemaining(1e6f);
  }
  std::unique_ptr<engine::App> app;
};

/// Per-frame wall times of one benchmark run, for the median and the 99th percentile.
class FrameTimes {
 public:
  FrameTimes() { samples_.reserve(1 << 20); }
  template <class F>
  void time(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const auto end = std::chrono::steady_clock::now();
    if (samples_.size() < samples_.capacity()) {
      samples_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  void report(benchmark::State& state, std::size_t allocations) {
    std::sort(samples_.begin(), samples_.end());
    if (samples_.empty()) return;
    state.counters["median_us"] = samples_[samples_.size() / 2];
    state.counters["p99_us"] = samples_[samples_.size() * 99 / 100];
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(samples_.size());
  }

 private:
  std::vector<double> samples_;
};

void BM_FrameFakeBallShownNothingFlying(benchmark::State& state) {
  GameScene game;
  FrameTimes times;
  const std::size_t before = tween_testing::allocationCount();
  for (auto _ : state) times.time([&] { game.app->frame(kFrame); });
  times.report(state, tween_testing::allocationCount() - before);
}
BENCHMARK(BM_FrameFakeBallShownNothingFlying)->Unit(benchmark::kMicrosecond);

/// Three balls kept in flight beside the court: each is thrown up again when it comes down,
/// a third of a flight apart, so they never touch anything.
void BM_FrameThreeBallsInFlight(benchmark::State& state) {
  GameScene game;
  engine::ObjectPool* pool = engine::ObjectPool::instance();
  std::array<engine::Rigidbody*, 3> balls{};
  const std::array<engine::vec3, 3> from{{{-5, 2, -3}, {-6, 2, -3}, {-7, 2, -3}}};
  for (std::size_t i = 0; i < balls.size(); ++i) {
    engine::GameObject* ball = pool->spawn("Basketball", from[i], engine::quat(1, 0, 0, 0));
    balls[i] = ball->getComponent<engine::Rigidbody>();
    // Kept in play for the whole run.
    ball->getComponent<game::TimedObjectDestroyer>()->lifeTime = 1e9f;
    // Staggered: ball i starts i thirds of the way into its flight.
    balls[i]->setVelocity({0.5f, 6.0f - 4.0f * static_cast<float>(i), 0});
  }
  const auto relaunch = [&] {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      engine::GameObject& ball = balls[i]->gameObject();
      if (ball.transform().position().y < 1.0f) {
        ball.transform().setPosition(from[i]);
        balls[i]->setVelocity({0.5f, 6.0f, 0});
      }
    }
  };
  for (int i = 0; i < 120; ++i) {
    relaunch();
    game.app->frame(kFrame);
  }
  FrameTimes times;
  const std::size_t before = tween_testing::allocationCount();
  for (auto _ : state) {
    relaunch();
    times.time([&] { game.app->frame(kFrame); });
  }
  times.report(state, tween_testing::allocationCount() - before);
}
BENCHMARK(BM_FrameThreeBallsInFlight)->Unit(benchmark::kMicrosecond);

/// Keeps every event the way the runner's log does: one JSON line built per event.
class JsonLines : public engine::EventSink {
 public:
  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override {
    nlohmann::ordered_json line;
    line["t"] = t;
    line["f"] = frame;
    line["ev"] = kind;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    bytes += line.dump().size();
  }
  std::size_t bytes = 0;
};

/// One 45-second level from the scene load, the bot shooting whenever it can; with the
/// argument 1, every event is also turned into a log line as hoops-sim does.
void BM_Level45SecondsWithTheBot(benchmark::State& state) {
  std::size_t baskets = 0;
  for (auto _ : state) {
    engine::App app;
    JsonLines log;
    if (state.range(0) == 1) app.events().addSink(&log);
    app.registerScene("game", scenes::buildGameScene);
    app.loadSceneNow("game");
    sim::Bot bot(app);
    bot.setAutoplay(true);
    for (int i = 0; i < 45 * 60; ++i) {
      bot.beforeFrame();
      app.frame(kFrame);
    }
    baskets +=
        static_cast<std::size_t>(app.find("GameManager")->getComponent<game::GameMgr>()->score > 0);
    benchmark::DoNotOptimize(log.bytes);
  }
  state.counters["levels_with_a_score"] = static_cast<double>(baskets);
}
BENCHMARK(BM_Level45SecondsWithTheBot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
