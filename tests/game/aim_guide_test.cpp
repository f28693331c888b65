// The newcomer's aim guide on the game scene, read from the event log as a player would see it
// come and go: it shows in a first game until the first basket, comes back after misses in a
// row, and stays away in a game of a player who has scored before.
#include "game/aim_guide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/sim/bot.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "game/game_mgr.h"
#include "scenes/game_scene.h"
#include "tests/support/app_fixture.h"

namespace {

class AimGuideTest : public testing_support::AppFixture {
 protected:
  void open(int best) {
    app().prefs().setInt("Best", best);
    load(scenes::buildGameScene, "game");
    gm_ = app().find("GameManager")->getComponent<game::GameMgr>();
    bot_ = std::make_unique<sim::Bot>(app());
  }
  void frame() {
    bot_->beforeFrame();
    app().frame(1.0f / 60.0f);
    gm_->setTimeRemaining(1000);  // the level stays open
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  /// One ball thrown by the bot and come down; true when it went in. A swipe the court's move
  /// to a new spot cut short throws nothing, and the bot swipes again.
  bool shot(bool miss) {
    const std::size_t before = events_.of("spawn").size();
    const std::size_t nets = nets_();
    for (int i = 0; i < 60 * 20 && events_.of("spawn").size() == before; ++i) {
      if (bot_->idle()) bot_->requestShot(miss);
      frame();
    }
    EXPECT_EQ(events_.of("spawn").size(), before + 1) << "no ball thrown";
    run(60 * 3);
    return nets_() > nets;
  }
  std::size_t nets_() const {
    std::size_t n = 0;
    for (const auto& e : events_.of("sound")) n += e["clip"] == "hitnetSound";
    return n;
  }
  /// How often the guide came up so far.
  int shown() const {
    int n = 0;
    for (const auto& e : events_.of("active")) n += e["obj"] == "aimGuidePanel" && e["on"] == true;
    return n;
  }
  bool showing() const { return app_->find("aimGuidePanel") != nullptr; }

  game::GameMgr* gm_ = nullptr;
  std::unique_ptr<sim::Bot> bot_;
};

TEST_F(AimGuideTest, AFirstGameShowsTheGuideUntilTheFirstBasketAndAgainAfterMissesInARow) {
  open(0);
  run(120);
  EXPECT_EQ(shown(), 1) << "the ball in hand of a first game carries the guide";
  EXPECT_TRUE(showing());

  ASSERT_TRUE(shot(false));
  const int afterBasket = shown();
  run(120);
  EXPECT_FALSE(showing()) << "gone once the player has scored";

  for (int miss = 1; miss < game::AimGuide::kMissesBeforeHelp; ++miss) {
    ASSERT_FALSE(shot(true));
    EXPECT_FALSE(showing()) << "not yet after " << miss << " misses";
  }
  EXPECT_EQ(shown(), afterBasket);
  ASSERT_FALSE(shot(true));
  EXPECT_TRUE(showing()) << "back after " << game::AimGuide::kMissesBeforeHelp << " misses";
  EXPECT_EQ(shown(), afterBasket + 1);

  ASSERT_TRUE(shot(false));
  run(120);
  EXPECT_FALSE(showing()) << "a basket ends the help again";
}

// Flicks from the ball toward the ring and a little to either side of it, let go short of it,
// at it and past it: the cue comes with a miss the rim or the board was heard to touch, and
// never with a basket.
TEST_F(AimGuideTest, AMissOffTheRimOrTheBoardShowsTheNearMissCue) {
  open(12);
  const engine::Camera* cam = app().find("shooterCam")->getComponent<engine::Camera>();
  const auto screen = [&](const char* name) {
    const engine::vec3 p = cam->worldToScreenPoint(app().find(name)->transform().position());
    return engine::vec2(p.x, p.y);
  };
  int cues = 0;
  for (int i = 0; i < 21; ++i) {
    for (int wait = 0; wait < 60 * 8 && !app().find("FakeBasketBall"); ++wait) frame();
    run(60 * 6);  // a basket moves the shooter: the court settles first
    ASSERT_NE(app().find("FakeBasketBall"), nullptr);
    const engine::vec2 ball = screen("FakeBasketBall");
    const float turn = glm::radians(-6.0f + 2.0f * static_cast<float>(i % 7));
    const float along = 0.3f + 0.4f * static_cast<float>(i / 7);
    const engine::vec2 way = (screen("rim") - ball) * along;
    const engine::vec2 release =
        ball + engine::vec2(way.x * std::cos(turn) - way.y * std::sin(turn),
                            way.x * std::sin(turn) + way.y * std::cos(turn));
    const std::size_t from = events_.entries.size();
    app().input().press(ball);
    frame();
    for (int f = 1; f <= 8; ++f) {
      app().input().move(ball + (release - ball) * (static_cast<float>(f) / 8));
      frame();
    }
    app().input().release(release);
    run(60 * 4);
    bool basket = false;
    bool knock = false;
    bool cue = false;
    for (std::size_t e = from; e < events_.entries.size(); ++e) {
      const auto& entry = events_.entries[e];
      if (entry.kind == "sound") {
        basket = basket || entry.fields["clip"] == "hitnetSound";
        knock =
            knock || entry.fields["clip"] == "rimSound" || entry.fields["clip"] == "hitboardSound";
      }
      cue = cue || (entry.kind == "active" && entry.fields["obj"] == "nearMissCue" &&
                    entry.fields["on"] == true);
    }
    SCOPED_TRACE("release " + std::to_string(i));
    if (basket) {
      EXPECT_FALSE(cue) << "a basket is no near miss";
    } else if (knock) {
      EXPECT_TRUE(cue) << "a miss off the rim or the board";
    }
    cues += cue;
  }
  EXPECT_GT(cues, 0);
}

TEST_F(AimGuideTest, APlayerWhoHasScoredBeforeSeesItOnlyAfterMissesInARow) {
  open(12);
  run(120);
  EXPECT_EQ(shown(), 0);
  for (int miss = 1; miss <= game::AimGuide::kMissesBeforeHelp; ++miss) ASSERT_FALSE(shot(true));
  EXPECT_TRUE(showing());
}

}  // namespace
