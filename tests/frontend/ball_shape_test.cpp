// A ball is drawn as two triangles whose shader finds the sphere behind each pixel. Wherever it
// stands, however its parent stretches it and whatever it is sunk into, it must cover the
// pixels a sphere mesh in its place covers, give or take the mesh's facets along the outline.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

using engine::vec3;

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Placement {
  const char* name;
  vec3 at;
  float diameter;
  vec3 parentScale;  ///< of a parent turned 30 degrees about z
  bool sunk;         ///< a wall's face a third of the radius in front of the centre
};

/// Pixels of the ball (bright orange, seams included, thanks to its glow) drawn as `kind`.
std::vector<bool> cover(const Placement& p, engine::MeshKind kind) {
  engine::App app;
  app.registerScene("ball", [&](engine::Scene& s) {
    engine::GameObject& cam = s.create("cam");
    cam.transform().setPosition({0, 1.6f, -5});
    cam.transform().lookAt({0, 1.6f, 0});
    cam.addComponent<engine::Camera>().background = {0, 0, 0, 1};
    s.create("sun").addComponent<engine::Light>().intensity = 1;
    engine::GameObject& holder = s.create("holder");
    holder.transform().setPosition(p.at);
    holder.transform().setLocalEulerAngles({0, 0, 30});
    holder.transform().setLocalScale(p.parentScale);
    engine::GameObject& ball = s.create("ball", &holder);
    auto& mesh = ball.addComponent<engine::MeshRenderer>();
    mesh.mesh = kind;
    mesh.size = vec3(p.diameter);
    mesh.material->color = {0.93f, 0.42f, 0.1f, 1};
    mesh.material->emission = {0.9f, 0.3f, 0};
    if (p.sunk) {
      engine::GameObject& wall = s.create("wall");
      wall.transform().setPosition(p.at + vec3(0, 0, 2 - p.diameter / 6));
      auto& box = wall.addComponent<engine::MeshRenderer>();
      box.mesh = engine::MeshKind::Box;
      box.size = {6, 6, 4};
      box.material->color = {0.1f, 0.2f, 0.8f, 1};
    }
  });
  EXPECT_TRUE(app.loadSceneNow("ball"));
  app.frame(1.0f / 60);
  const auto rgba = probe::drawScene(app, kWidth, kHeight);
  std::vector<bool> mask(rgba.size() / 4);
  for (std::size_t i = 0; i < mask.size(); ++i)
    mask[i] = rgba[i * 4] > 150 && rgba[i * 4 + 2] < 120;
  return mask;
}

class BallShape : public testing::TestWithParam<Placement> {};

TEST_P(BallShape, CoversWhatASphereMeshCovers) {
  const auto desktop = probe::offscreenDesktop(kWidth, kHeight);
  ASSERT_NE(desktop, nullptr);
  const Placement& p = GetParam();
  const auto ball = cover(p, engine::MeshKind::Ball);
  const auto sphere = cover(p, engine::MeshKind::Sphere);
  int area = 0;
  int differ = 0;
  for (std::size_t i = 0; i < ball.size(); ++i) {
    area += sphere[i] ? 1 : 0;
    differ += ball[i] != sphere[i] ? 1 : 0;
  }
  ASSERT_GT(area, 150) << "the sphere should be in view";
  // The mesh's 24 facets around lie up to 0.9 % of the radius inside the true outline: allow
  // a ring of one pixel around it.
  const double outline = 2 * std::numbers::pi * std::sqrt(area / std::numbers::pi);
  EXPECT_LE(differ, outline + 4) << "of " << area << " pixels";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BallShape,
    testing::Values(Placement{"ahead", {0, 1.6f, 0}, 1, vec3(1), false},
                    // Near a corner of the view, where perspective draws it as an ellipse.
                    Placement{"near_the_corner", {0.45f, 0.75f, -2.8f}, 0.4f, vec3(1), false},
                    Placement{"far_and_small", {0.6f, 2.4f, 9}, 0.6f, vec3(1), false},
                    Placement{"stretched_by_its_parent", {0, 1.6f, 0}, 1, {1.6f, 0.6f, 1}, false},
                    // Only the cap in front of the wall shows: the depth is the sphere's.
                    Placement{"sunk_into_a_wall", {0, 1.6f, 0}, 1, vec3(1), true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace frontend
