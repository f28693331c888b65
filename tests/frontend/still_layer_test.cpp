// The scene renderer copies what has not moved since the last frame instead of shading it
// again, and can start the next picture's background early; the picture must be the one a
// full draw gives, whatever moves or stops.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "frontend/desktop/desktop.h"
#include "frontend/render/frame_target.h"
#include "frontend/render/scene_renderer.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

std::vector<std::uint8_t> draw(SceneRenderer& renderer, FrameTarget& target,
                               const engine::App& app) {
  target.bind();
  renderer.render(app);
  return target.readPixels();
}

/// The camera both scenes are seen from, under a sun.
engine::Camera& addViewer(engine::Scene& s) {
  engine::GameObject& cam = s.create("cam");
  cam.transform().setPosition({0, 1.5f, -5});
  cam.transform().lookAt({0, 1, 0});
  s.create("sun").addComponent<engine::Light>().intensity = 1;
  return cam.addComponent<engine::Camera>();
}

TEST(StillLayer, CopiedPixelsAreThoseOfAFullDraw) {
  const auto desktop = probe::offscreenDesktop(kWidth, kHeight);
  ASSERT_NE(desktop, nullptr);
  engine::App app;
  engine::GameObject* spinning = nullptr;
  app.registerScene("still", [&](engine::Scene& s) {
    addViewer(s);
    engine::GameObject& floor = s.create("floor");
    auto& court = floor.addComponent<engine::MeshRenderer>();
    court.mesh = engine::MeshKind::Court;
    court.size = {8, 0, 8};
    engine::GameObject& box = s.create("box");
    box.transform().setPosition({1, 0.5f, 1});
    box.addComponent<engine::MeshRenderer>().mesh = engine::MeshKind::Box;
    spinning = &s.create("ball");
    spinning->transform().setPosition({-0.5f, 1, 0});
    auto& ball = spinning->addComponent<engine::MeshRenderer>();
    ball.mesh = engine::MeshKind::Ball;
    ball.size = {0.8f, 0.8f, 0.8f};
  });
  ASSERT_TRUE(app.loadSceneNow("still"));
  app.frame(1.0f / 60);

  SceneRenderer kept;
  std::string error;
  ASSERT_TRUE(kept.init(error)) << error;
  FrameTarget target;
  ASSERT_TRUE(target.resize(kWidth, kHeight));
  for (int frame = 0; frame < 8; ++frame) {
    // The ball turns and, from the fifth frame, also stands still; the box moves once.
    if (frame < 4)
      spinning->transform().setLocalEulerAngles({0, 20.0f * static_cast<float>(frame), 0});
    if (frame == 6) app.find("box")->transform().setPosition({1.2f, 0.5f, 1});
    const auto picture = draw(kept, target, app);
    const std::size_t instances = kept.stats().instances;

    SceneRenderer fresh;  // nothing to reuse: everything is shaded
    ASSERT_TRUE(fresh.init(error)) << error;
    FrameTarget other;
    ASSERT_TRUE(other.resize(kWidth, kHeight));
    EXPECT_EQ(draw(fresh, other, app), picture) << "frame " << frame;
    // Of the three opaque meshes (the ball's shadow is always drawn), the still ones are copied.
    const std::size_t all = fresh.stats().instances;
    if (frame == 3) {
      EXPECT_EQ(instances, all - 2) << "only the turning ball was shaded";
    }
    if (frame == 5) {
      EXPECT_EQ(instances, all - 3) << "nothing moved";
    }
  }
}

TEST(PreparedBackground, TheNextPictureIsTheOneAFullDrawGives) {
  const auto desktop = probe::offscreenDesktop(kWidth, kHeight);
  ASSERT_NE(desktop, nullptr);
  engine::App app;
  engine::Camera* camera = nullptr;
  app.registerScene("prepared", [&](engine::Scene& s) {
    camera = &addViewer(s);
    engine::GameObject& box = s.create("box");
    box.transform().setPosition({0.5f, 0.5f, 1});
    box.addComponent<engine::MeshRenderer>().mesh = engine::MeshKind::Box;
    engine::GameObject& post = s.create("post");
    post.transform().setPosition({-1, 0.5f, 2});
    post.addComponent<engine::MeshRenderer>().mesh = engine::MeshKind::Cylinder;
  });
  ASSERT_TRUE(app.loadSceneNow("prepared"));
  app.frame(1.0f / 60);

  SceneRenderer kept;
  std::string error;
  ASSERT_TRUE(kept.init(error)) << error;
  FrameTarget targets[2];
  for (FrameTarget& t : targets) ASSERT_TRUE(t.resize(kWidth, kHeight));
  const GLint viewport[4] = {0, 0, kWidth, kHeight};
  struct Step {
    float cameraX;
    engine::vec4 background;
    int target;    ///< drawn into
    bool prepare;  ///< the other one is prepared after it
    float boxX = 0.5f;
  };
  const engine::vec4 blue{0.1f, 0.2f, 0.5f, 1};
  const engine::vec4 red{0.5f, 0.1f, 0.1f, 1};
  const Step steps[] = {
      {0.0f, blue, 0, true},
      {0.1f, blue, 1, true},   // moving: prepared, then used
      {0.2f, blue, 0, false},  // used, and nothing prepared after it
      {0.3f, blue, 0, true},   // so drawn into again, it is painted
      {0.4f, red, 1, true},    // a new colour: the prepared one is stale
      {0.4f, red, 0, true},
      {0.4f, red, 1, true},        // still: the still layer is prepared
      {0.4f, red, 0, true},        // and used
      {0.4f, red, 1, true, 0.7f},  // the box moved: the still layer changed
      {0.4f, red, 0, true, 0.7f},
      {0.5f, red, 1, true, 0.7f},  // moving, into a copy of the still layer: painted anew
      {0.6f, red, 1, true, 0.7f},  // the target not prepared
      {0.7f, red, 0, true},
      {0.8f, blue, 1, true},
  };
  engine::GameObject* box = app.find("box");
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    camera->transform().setPosition({step.cameraX, 1.5f, -5});
    camera->background = step.background;
    box->transform().setPosition({step.boxX, 0.5f, 1});
    const auto picture = draw(kept, targets[step.target], app);
    if (step.prepare) kept.prepareNext(targets[1 - step.target].framebuffer(), viewport);

    SceneRenderer fresh;
    ASSERT_TRUE(fresh.init(error)) << error;
    FrameTarget other;
    ASSERT_TRUE(other.resize(kWidth, kHeight));
    EXPECT_EQ(draw(fresh, other, app), picture) << "step " << i;
  }
}

}  // namespace
}  // namespace frontend
