// Boxes and planes are lit at their vertices rather than at every pixel. Under light like the
// court's (a sun, the sky, a lamp high above the floor) a box's top face must show what a flat
// face lit at every pixel shows: the top of a flat cylinder, drawn in the same place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

std::vector<std::uint8_t> drawFloor(engine::MeshKind kind) {
  engine::App app;
  app.registerScene("floor", [kind](engine::Scene& s) {
    engine::GameObject& cam = s.create("cam");
    cam.transform().setPosition({0, 5, -5});
    cam.transform().lookAt({0, 0, 0});
    cam.addComponent<engine::Camera>();
    engine::GameObject& sun = s.create("sun");
    sun.transform().setLocalEulerAngles({55, 25, 0});
    sun.addComponent<engine::Light>().intensity = 1.1f;
    auto& sky = s.create("sky").addComponent<engine::Light>();
    sky.kind = engine::LightKind::Ambient;
    sky.color = {0.45f, 0.5f, 0.6f};
    engine::GameObject& lamp = s.create("lamp");
    lamp.transform().setPosition({1.5f, 6, 1});
    auto& point = lamp.addComponent<engine::Light>();
    point.kind = engine::LightKind::Point;
    point.intensity = 0.6f;
    point.range = 12;
    engine::GameObject& floor = s.create("floor");
    floor.transform().setPosition({0, -0.1f, 0});
    auto& mesh = floor.addComponent<engine::MeshRenderer>();
    mesh.mesh = kind;
    mesh.size = {20, 0.2f, 20};
    mesh.material->color = {0.5f, 0.32f, 0.2f, 1};
  });
  EXPECT_TRUE(app.loadSceneNow("floor"));
  app.frame(1.0f / 60);
  return probe::drawScene(app, kWidth, kHeight);
}

TEST(VertexLight, ABoxFaceShowsWhatAFaceLitAtEveryPixelShows) {
  const auto desktop = probe::offscreenDesktop(kWidth, kHeight);
  ASSERT_NE(desktop, nullptr);
  const auto box = drawFloor(engine::MeshKind::Box);
  const auto disc = drawFloor(engine::MeshKind::Cylinder);
  // The middle of the picture sees the floor within a few metres of its centre, well inside
  // the cylinder's rim.
  int worst = 0;
  int darkest = 255;
  int brightest = 0;
  for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) {
    for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
      for (std::size_t c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(box[i + c] - disc[i + c]));
      darkest = std::min<int>(darkest, disc[i]);
      brightest = std::max<int>(brightest, disc[i]);
    }
  }
  EXPECT_GT(brightest - darkest, 5) << "the lamp's pool should shade the floor unevenly";
  EXPECT_LE(worst, 2) << "levels of 255 between the two floors";
}

}  // namespace
}  // namespace frontend
