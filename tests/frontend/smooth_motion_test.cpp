// A flying ball is drawn between its physics steps: 60 Hz pictures of 50 Hz steps must still
// show it moving by steady amounts, found the way a player sees it, in the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "frontend/render/frame_target.h"
#include "frontend/render/scene_renderer.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

using engine::vec2;
using engine::vec3;

constexpr int kWidth = 270;
constexpr int kHeight = 480;
constexpr vec3 kLaunchAt{-1.6f, 1.0f, 0};
constexpr vec3 kLaunchVelocity{4, 2.5f, 0};

/// The centre of the lit pixels (the ball on a black room), in picture pixels from the top left.
std::optional<vec2> ballOnScreen(const std::vector<std::uint8_t>& rgba) {
  vec2 sum{0, 0};
  int n = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i =
          (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
      if (rgba[i] + rgba[i + 1] + rgba[i + 2] > 120) {
        sum += vec2(static_cast<float>(x), static_cast<float>(y));
        ++n;
      }
    }
  }
  if (n < 20) return std::nullopt;
  return sum / static_cast<float>(n);
}

class SmoothMotion : public testing::Test {
 protected:
  void SetUp() override {
    desktop_ = probe::offscreenDesktop(kWidth, kHeight);
    ASSERT_NE(desktop_, nullptr);
    engine::AppOptions options;
    options.screenSize = {kWidth, kHeight};
    app_ = std::make_unique<engine::App>(options);
    app_->registerScene("flight", [this](engine::Scene& s) {
      engine::GameObject& cam = s.create("cam");
      cam.transform().setPosition({0, 1.5f, -6});
      cam.transform().lookAt({0, 1.5f, 0});
      camera_ = &cam.addComponent<engine::Camera>();
      camera_->background = {0, 0, 0, 1};
      s.create("sun").addComponent<engine::Light>().intensity = 1;
      // As the game's balls are built: the body on the root, the mesh on a child.
      ball_ = &s.create("ball");
      ball_->transform().setPosition(kLaunchAt);
      ball_->addComponent<engine::Rigidbody>();
      auto& mesh = s.create("skin", ball_).addComponent<engine::MeshRenderer>();
      mesh.mesh = engine::MeshKind::Ball;
      mesh.size = vec3(0.4f);
    });
    ASSERT_TRUE(app_->loadSceneNow("flight"));
    std::string error;
    ASSERT_TRUE(renderer_.init(error)) << error;
    ASSERT_TRUE(target_.resize(kWidth, kHeight));
  }

  void launch(vec3 at) {
    ball_->transform().setPosition(at);
    ball_->getComponent<engine::Rigidbody>()->setVelocity(kLaunchVelocity);
  }

  std::optional<vec2> frameAndLook() {
    app_->frame(1.0f / 60);
    target_.bind();
    renderer_.render(*app_);
    return ballOnScreen(target_.readPixels());
  }

  /// Where the transform is, in picture pixels from the top left.
  vec2 transformOnScreen() const {
    const vec3 s = camera_->worldToScreenPoint(ball_->transform().position());
    return {s.x, static_cast<float>(kHeight) - s.y};
  }

  std::unique_ptr<Desktop> desktop_;
  std::unique_ptr<engine::App> app_;
  engine::Camera* camera_ = nullptr;
  engine::GameObject* ball_ = nullptr;
  SceneRenderer renderer_;
  FrameTarget target_;
};

TEST_F(SmoothMotion, AFlyingBallMovesBySteadyScreenSteps) {
  // Full speed, and the last shot's slow motion, where a step spans more than two pictures.
  for (const float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE("time scale " + std::to_string(timeScale));
    app_->setTimeScale(timeScale);
    launch(kLaunchAt);
    std::optional<vec2> last = frameAndLook();
    ASSERT_TRUE(last);
    float smallest = 1e9f;
    float largest = 0;
    // The first half second of the ball's flight, in game time.
    const int pictures = static_cast<int>(0.5f * 60 / timeScale);
    for (int i = 0; i < pictures; ++i) {
      const std::optional<vec2> now = frameAndLook();
      ASSERT_TRUE(now) << "picture " << i;
      const float step = glm::length(*now - *last);
      smallest = std::min(smallest, step);
      largest = std::max(largest, step);
      last = now;
    }
    EXPECT_GT(smallest, 0.5f) << "the ball stood still in a picture";
    EXPECT_LE(largest, 1.5f * smallest) << "steps from " << smallest << " to " << largest << " px";
  }
}

TEST_F(SmoothMotion, ABallMovedByCodeIsDrawnWhereItLands) {
  launch(kLaunchAt);
  for (int i = 0; i < 20; ++i) frameAndLook();
  // As a pooled ball is taken: moved far from where it flew, in the middle of a step.
  const vec3 taken{1.2f, 2.2f, 0};
  ball_->transform().setPosition(taken);
  target_.bind();
  renderer_.render(*app_);
  const std::optional<vec2> seen = ballOnScreen(target_.readPixels());
  ASSERT_TRUE(seen);
  EXPECT_LT(glm::length(*seen - transformOnScreen()), 1.5f) << "drawn away from where it is";

  // Its first step then starts from there, not from where it was before.
  const std::optional<vec2> next = frameAndLook();
  ASSERT_TRUE(next);
  EXPECT_LT(glm::length(*next - *seen), 12.0f);
}

}  // namespace
}  // namespace frontend
