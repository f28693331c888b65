// The slow-motion last shot seen through the shooter camera: the ball stays in the picture from
// the release until it has come down, the shattering board is in the picture, and the level-up
// banner and the retry offer come up over a playing view of the court.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/events.h"
#include "engine/physics/rigidbody.h"
#include "game/game_mgr.h"
#include "scenes/game_tuning.h"

namespace {

using engine::vec2;
using engine::vec3;
namespace tuning = scenes::game_tuning;

constexpr vec2 kScreen{540, 960};
constexpr float kFrame = 1.0f / 60.0f;

class Sounds : public engine::EventSink {
 public:
  void onEvent(double, std::int64_t, std::string_view kind, const nlohmann::json& f) override {
    if (kind == "sound" && f.value("clip", std::string()) == "glassbreakSound") ++breaks;
  }
  int breaks = 0;
};

class LastShotCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hoops::LaunchOptions options;
    options.screen = kScreen;
    game_ = std::make_unique<hoops::Game>(options);
    game_->app().events().addSink(&sounds_);
    game_->open("game");
    frames(2);
    gm_ = app().find("GameManager")->getComponent<game::GameMgr>();
    camera_ = app().find("shooterCam")->getComponent<engine::Camera>();
    bot_ = std::make_unique<sim::Bot>(app());
  }
  void TearDown() override { game_->app().events().removeSink(&sounds_); }

  engine::App& app() { return game_->app(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (bot_) bot_->beforeFrame();
      game_->frame(kFrame);
    }
  }
  /// Set-up: the level's target reached and its time run out, so the bonus shot is armed.
  void armTheBonusShot() {
    gm_->score = gm_->levelTarget();
    gm_->setTimeRemaining(0.05f);
    for (int i = 0; i < 60 * 5 && !(gm_->islastshot && app().find("FakeBasketBall")); ++i)
      frames(1);
    ASSERT_TRUE(gm_->islastshot);
    frames(30);  // the rig settles at the bonus position
  }
  bool inView(const vec3& world) const {
    const vec3 p = camera_->worldToScreenPoint(world);
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= kScreen.x && p.y <= kScreen.y;
  }
  /// Frames from the release of the last ball until it has come down and a second more (or the
  /// follow has ended), and how many of them had the ball in the picture.
  std::pair<int, int> watchTheBall() {
    engine::GameObject* ball = nullptr;
    for (int i = 0; i < 60 * 3 && !ball; ++i) {
      frames(1);
      ball = app().find("BasketballFire");
    }
    if (!ball) return {0, 0};
    int seen = 0;
    int total = 0;
    int afterLanding = -1;
    while (ball->activeInHierarchy() && afterLanding != 0 && total < 60 * 6) {
      ++total;
      seen += inView(ball->transform().position());
      if (afterLanding > 0) --afterLanding;
      if (afterLanding < 0 && ball->transform().position().y < tuning::kBallDiameter)
        afterLanding = 60;
      frames(1);
    }
    return {seen, total};
  }

  Sounds sounds_;
  std::unique_ptr<hoops::Game> game_;
  game::GameMgr* gm_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::unique_ptr<sim::Bot> bot_;
};

TEST_F(LastShotCameraTest, TheBallStaysInThePictureFromTheReleaseUntilItHasComeDown) {
  armTheBonusShot();
  bot_->requestShot(false);
  const auto [seen, total] = watchTheBall();
  ASSERT_GT(total, 60);
  EXPECT_GE(seen * 100, total * 95) << seen << " of " << total << " frames";
}

// The follow camera moves with the ball as it is drawn, between physics steps, so the slowed
// ball holds steady in the picture instead of shaking against the court on every step.
TEST_F(LastShotCameraTest, TheFollowedBallHoldsSteadyInThePicture) {
  armTheBonusShot();
  bot_->requestShot(false);
  engine::GameObject* ball = nullptr;
  for (int i = 0; i < 60 * 3 && !ball; ++i) {
    frames(1);
    ball = app().find("BasketballFire");
  }
  ASSERT_TRUE(ball);
  auto onScreen = [&] {
    const vec3 p = camera_->worldToScreenPoint(engine::drawnPosition(ball->transform()));
    return vec2(p.x, p.y);
  };
  // A second of the slowed flight: its on-screen motion changes by little from frame to frame.
  vec2 last = onScreen();
  std::optional<vec2> lastStep;
  float worstChange = 0;
  for (int i = 0; i < 60 && ball->activeInHierarchy(); ++i) {
    frames(1);
    const vec2 now = onScreen();
    const vec2 step = now - last;
    if (lastStep) worstChange = std::max(worstChange, glm::length(step - *lastStep));
    lastStep = step;
    last = now;
  }
  EXPECT_LT(worstChange, 4.0f) << "px of change in the ball's on-screen motion in one frame";
}

TEST_F(LastShotCameraTest, TheShatteredBoardIsInThePictureTheFrameAfterTheBreak) {
  armTheBonusShot();
  // A last ball thrown long, at the board: 100 px above the planner's release for a flick.
  const auto plan = bot_->planSwipe(9);
  ASSERT_TRUE(plan);
  const vec2 release = plan->release + vec2(0, 100);
  app().input().queuePress(plan->press);
  frames(1);
  for (int i = 1; i <= 9; ++i) {
    app().input().queueMove(engine::lerp(plan->press, release, static_cast<float>(i) / 9));
    frames(1);
  }
  app().input().queueRelease(release);
  for (int i = 0; i < 60 * 3 && sounds_.breaks == 0; ++i) frames(1);
  ASSERT_EQ(sounds_.breaks, 1) << "the long ball hit the board";
  frames(1);
  engine::GameObject* copy = app().find("backboardFragments");
  ASSERT_TRUE(copy);
  int shards = 0;
  int seen = 0;
  for (engine::Transform* shard : copy->transform().find("fragments")->children()) {
    ++shards;
    seen += inView(shard->position());
  }
  ASSERT_GT(shards, 0);
  EXPECT_EQ(seen, shards);
}

/// After the last ball, the banner or the offer is seen from where a player stands: the camera
/// at eye height over the floor, the ring in the picture.
void expectAPlayingView(const engine::Camera& camera, const std::string& what) {
  const vec3 eye = camera.transform().position();
  EXPECT_NEAR(eye.y, tuning::kEyeHeight, 0.25f) << what;
  const vec3 ring = camera.worldToScreenPoint(tuning::kRingCentre);
  EXPECT_GT(ring.z, 0) << what;
  EXPECT_GT(ring.y, kScreen.y * 0.3f) << what;
  EXPECT_LT(ring.y, kScreen.y * 0.9f) << what;
  EXPECT_NEAR(ring.x, kScreen.x * 0.5f, kScreen.x * 0.25f) << what;
}

TEST_F(LastShotCameraTest, TheLevelUpBannerAndTheNextLevelAreSeenFromAPlayingView) {
  armTheBonusShot();
  bot_->requestShot(false);
  for (int i = 0; i < 60 * 8 && !app().find("levelupPanel"); ++i) frames(1);
  ASSERT_TRUE(app().find("levelupPanel"));
  frames(45);  // the banner is in
  expectAPlayingView(*camera_, "level-up banner");
  for (int i = 0; i < 60 * 5 && gm_->currentlevel == 0; ++i) frames(1);
  ASSERT_EQ(gm_->currentlevel, 1);
  frames(90);
  expectAPlayingView(*camera_, "next level");
}

TEST_F(LastShotCameraTest, TheRetryOfferIsSeenFromAPlayingView) {
  armTheBonusShot();
  bot_->requestShot(true);
  for (int i = 0; i < 60 * 8 && !app().find("addlifepanel"); ++i) frames(1);
  ASSERT_TRUE(app().find("addlifepanel"));
  frames(45);
  expectAPlayingView(*camera_, "retry offer");
}

}  // namespace
