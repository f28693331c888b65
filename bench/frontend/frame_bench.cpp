// Frame time of the desktop renderer, offscreen: the game scene at 540 x 960 and a reference
// load of 20,000 lit triangles with a label at 720 x 1280. Real time, because llvmpipe draws
// on worker threads; glFinish makes each iteration include the whole frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "bench/frontend/offscreen_desktop.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/gl/gl.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/render/frame_target.h"
#include "frontend/render/scene_renderer.h"
#include "tests/support/temp_dir.h"

namespace {

frontend::Desktop& desktop() { return bench_support::offscreenDesktop(720, 1280); }

// With HOOPS_FRAME_ITERATIONS=N every benchmark draws exactly N frames once, so that two
// runs under callgrind (bench/frame_instructions.sh) differ by whole frames only.
void frameCount(benchmark::internal::Benchmark* b) {
  const char* n = std::getenv("HOOPS_FRAME_ITERATIONS");
  if (n == nullptr || std::atoi(n) <= 0) {
    b->Repetitions(7)->ReportAggregatesOnly(true);
    return;
  }
  b->Iterations(std::atoi(n))->Repetitions(1);
}

/// What a frame costs a GPU, whatever the rasterizer's timings: draw calls, the fragments
/// rasterized (the pipeline statistics query, -1 where the driver has none; llvmpipe counts
/// them before the depth test) and the shaded pixels, those that pass the depth test, which is
/// what a GPU that tests depth before shading shades.
void countFrameCost(benchmark::State& state, const std::function<void()>& drawFrame) {
  constexpr GLenum kFragmentInvocations = 0x82F4;  // GL_FRAGMENT_SHADER_INVOCATIONS_ARB
  GLuint queries[2] = {0, 0};
  glGenQueries(2, queries);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBeginQuery(kFragmentInvocations, queries[0]);
  const bool counted = glGetError() == GL_NO_ERROR;
  glBeginQuery(GL_SAMPLES_PASSED, queries[1]);
  drawFrame();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint64 n = 0;
  glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &n);
  state.counters["shadedPixels"] = static_cast<double>(n);
  double fragments = -1;
  if (counted) {
    glEndQuery(kFragmentInvocations);
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &n);
    fragments = static_cast<double>(n);
  }
  glDeleteQueries(2, queries);
  const frontend::FrameRenderer& renderer = desktop().renderer();
  state.counters["drawCalls"] =
      static_cast<double>(renderer.sceneStats().drawCalls + renderer.uiDrawCalls());
  state.counters["triangles"] = static_cast<double>(renderer.sceneStats().triangles);
  state.counters["fragments"] = fragments;
}

void drawFrames(benchmark::State& state, engine::App& app, engine::vec2 size, bool simulate) {
  frontend::FrameRenderer& renderer = desktop().renderer();
  for (int i = 0; i < 10; ++i) renderer.draw(app, size, std::nullopt, {});  // caches warm
  glFinish();
  for (auto _ : state) {
    if (simulate) app.frame(1.0f / 60.0f);
    renderer.draw(app, size, std::nullopt, {});
    glFinish();
  }
  countFrameCost(state, [&] {
    if (simulate) app.frame(1.0f / 60.0f);
    renderer.draw(app, size, std::nullopt, {});
  });
}

void BM_GameSceneFrame(benchmark::State& state) {
  const testing_support::TempDir data;
  hoops::Game game({data.path()});
  game.open("game");
  for (int i = 0; i < 60; ++i) game.frame(1.0f / 60.0f);  // the level is running
  drawFrames(state, game.app(), {540, 960}, state.range(0) != 0);
}
BENCHMARK(BM_GameSceneFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("simulate")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(frameCount);

// The same frame while the camera moves (as it does between shooting positions and in most
// frames of play); every frame is drawn whole, so it should cost what a still one does.
void BM_GameSceneFrameCameraMoving(benchmark::State& state) {
  const testing_support::TempDir data;
  hoops::Game game({data.path()});
  game.open("game");
  for (int i = 0; i < 60; ++i) game.frame(1.0f / 60.0f);
  engine::Camera* camera = engine::mainCamera(game.app());
  frontend::FrameRenderer& renderer = desktop().renderer();
  const engine::vec3 at = camera->transform().position();
  float nudge = 1e-4f;
  for (auto _ : state) {
    nudge = -nudge;
    camera->transform().setPosition(at + engine::vec3(nudge, 0, 0));
    renderer.draw(game.app(), {540, 960}, std::nullopt, {});
    glFinish();
  }
  countFrameCost(state, [&] {
    nudge = -nudge;
    camera->transform().setPosition(at + engine::vec3(nudge, 0, 0));
    renderer.draw(game.app(), {540, 960}, std::nullopt, {});
  });
}
BENCHMARK(BM_GameSceneFrameCameraMoving)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Apply(frameCount);

// Frames as a player meets them: the bot plays the first 30 s of a game, baskets and misses,
// the rig moving between shooting positions, and every frame is drawn. The mean hides the mix,
// so the median and the slowest tenth of the frames are reported beside it.
void BM_GameScenePlayed(benchmark::State& state) {
  const testing_support::TempDir data;
  hoops::Game game({data.path()});
  game.open("game");
  sim::Bot bot(game.app());
  bot.setAutoplay(true);
  frontend::FrameRenderer& renderer = desktop().renderer();
  engine::Camera* camera = engine::mainCamera(game.app());
  std::vector<double> frames;
  int cameraMoving = 0;
  engine::vec3 lastAt = camera ? camera->transform().position() : engine::vec3(0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bot.beforeFrame();
    game.frame(1.0f / 60.0f);
    renderer.draw(game.app(), {540, 960}, std::nullopt, {});
    glFinish();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if ((camera = engine::mainCamera(game.app())) != nullptr) {
      const engine::vec3 at = camera->transform().position();
      cameraMoving += at != lastAt ? 1 : 0;
      lastAt = at;
    }
  }
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p90_ms"] = frames[frames.size() * 9 / 10];
  state.counters["cameraMoving"] = cameraMoving;
  state.counters["shots"] = bot.shotsThrown();
}
BENCHMARK(BM_GameScenePlayed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1800)
    ->Repetitions(3);

// The 3D pass alone, to tell its share from the UI's.
void BM_GameScene3dOnly(benchmark::State& state) {
  desktop();
  const testing_support::TempDir data;
  hoops::Game game({data.path()});
  game.open("game");
  for (int i = 0; i < 60; ++i) game.frame(1.0f / 60.0f);
  frontend::SceneRenderer scene;
  frontend::FrameTarget target;
  std::string error;
  if (!scene.init(error) || !target.resize(540, 960)) {
    state.SkipWithError(error.c_str());
    return;
  }
  target.bind();
  for (auto _ : state) {
    scene.render(game.app());
    glFinish();
  }
}
BENCHMARK(BM_GameScene3dOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(frameCount);

// About 20,000 lit triangles (twelve balls of 1,728) and one label, for comparison with the
// platform notes' reference frame.
void BM_ReferenceLoad720p(benchmark::State& state) {
  engine::App app;
  app.registerScene("reference", [](engine::Scene& s) {
    engine::GameObject& cam = s.create("cam");
    cam.transform().setPosition({0, 1.5f, -6});
    cam.transform().lookAt({0, 1.5f, 0});
    cam.addComponent<engine::Camera>();
    for (int i = 0; i < 12; ++i) {
      engine::GameObject& ball = s.create("ball");
      ball.transform().setPosition(
          {static_cast<float>(i % 4) - 1.5f, static_cast<float>(i / 4) + 0.5f, 0});
      auto& r = ball.addComponent<engine::MeshRenderer>();
      r.mesh = engine::MeshKind::Ball;
      r.size = {0.8f, 0.8f, 0.8f};
      r.material->skin = i % engine::kBallSkinCount;
    }
    engine::GameObject& canvas = s.createUi("Canvas", nullptr);
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& label = s.createUi("label", &canvas);
    label.rectTransform()->sizeDelta = {800, 120};
    label.addComponent<engine::Text>().setText("当前分数:128");
  });
  app.loadSceneNow("reference");
  drawFrames(state, app, {720, 1280}, false);
}
BENCHMARK(BM_ReferenceLoad720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(frameCount);

}  // namespace

BENCHMARK_MAIN();
