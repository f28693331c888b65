// The slow-motion last shot seen through the shooter camera, at a tall phone window and a
// narrow one: from the release until the ball scores, misses or shatters the board, the ball
// and the ring stay in the picture with nothing solid between the camera and the ring; the
// shattering board is framed and its glass flies across the picture; and the level-up banner
// and the retry offer come up over a playing view of the court.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/events.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/game_mgr.h"
#include "scenes/game_tuning.h"

namespace {

using engine::vec2;
using engine::vec3;
namespace tuning = scenes::game_tuning;

constexpr float kFrame = 1.0f / 60.0f;
constexpr vec2 kTall{540, 960};
constexpr vec2 kNarrow{390, 844};

class Sounds : public engine::EventSink {
 public:
  void onEvent(double, std::int64_t, std::string_view kind, const nlohmann::json& f) override {
    if (kind == "sound" && f.value("clip", std::string()) == "glassbreakSound") ++breaks;
  }
  int breaks = 0;
};

enum class Outcome { None, Scored, Missed, Shattered };

/// What the player saw of one last shot, frame by frame from the release to its outcome.
struct Watched {
  Outcome outcome = Outcome::None;
  int frames = 0;
  int ringAndBallSeen = 0;
  std::vector<std::string> blockers;   ///< what stood between the camera and the ring, per frame
  std::optional<vec2> boardAtShatter;  ///< the board's centre on the screen in that frame
};

/// A throw of the last shot, as the player swipes it.
enum class Throw { Basket, WideMiss, LongAtTheBoard };

const char* nameOf(Throw t) {
  switch (t) {
    case Throw::Basket:
      return "a basket";
    case Throw::WideMiss:
      return "a wide miss";
    case Throw::LongAtTheBoard:
      return "a long throw at the board";
  }
  return "";
}

class LastShotCameraTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (game_) game_->app().events().removeSink(&sounds_);
  }

  void open(vec2 screen) {
    if (game_) game_->app().events().removeSink(&sounds_);
    bot_.reset();
    game_.reset();  // the host bridge is the process's: one game at a time
    screen_ = screen;
    sounds_.breaks = 0;
    hoops::LaunchOptions options;
    options.screen = screen;
    game_ = std::make_unique<hoops::Game>(options);
    game_->app().events().addSink(&sounds_);
    game_->open("game");
    frames(2);
    gm_ = app().find("GameManager")->getComponent<game::GameMgr>();
    camera_ = app().find("shooterCam")->getComponent<engine::Camera>();
    bot_ = std::make_unique<sim::Bot>(app());
    // The picture a player sees of the court ends at the score bar across the top.
    engine::GameObject* bar = app().find("topBar");
    ASSERT_TRUE(bar && bar->transform().asRect());
    const engine::Rect rect = bar->transform().asRect()->canvasRect();
    pictureTop_ = engine::ui::canvasToScreen(app(), rect.min).y;
  }

  engine::App& app() const { return game_->app(); }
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

  /// The player's swipe: the bot's scoring one, or a quick flick let go off where it would
  /// score (in pixels of a 540 px wide window, the picture's scale on any screen): to the side,
  /// wide of the hoop, or above, so that the ball flies long into the board.
  void swipe(Throw how) {
    switch (how) {
      case Throw::Basket:
        bot_->requestShot(false);
        return;
      case Throw::WideMiss:
        flickOffThePlan({150, 0});
        return;
      case Throw::LongAtTheBoard:
        flickOffThePlan({0, 100});
        return;
    }
  }
  void flickOffThePlan(vec2 offset) {
    const auto plan = bot_->planSwipe(9);
    ASSERT_TRUE(plan);
    const vec2 release = plan->release + offset * (screen_.x / kTall.x);
    app().input().press(plan->press);
    frames(1);
    for (int i = 1; i <= 9; ++i) {
      app().input().move(engine::lerp(plan->press, release, static_cast<float>(i) / 9));
      frames(1);
    }
    app().input().release(release);
  }

  std::optional<vec2> onScreen(const vec3& world) const {
    const vec3 p = camera_->worldToScreenPoint(world);
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screen_.x || p.y > pictureTop_) return std::nullopt;
    return vec2(p.x, p.y);
  }

  /// What opaque thing a player would see in front of the ring from the camera, if any: a
  /// collider whose object or a child of it is drawn solid. The balls are let through (they
  /// are what is watched), and so is the hoop, whose ring of colliders the line aims into;
  /// glass (the board, its shards) is seen through, and colliders drawn by nothing are not seen.
  static bool drawnSolid(const engine::GameObject& thing) {
    const auto* look = thing.getComponent<engine::MeshRenderer>();
    if (look && !look->material->transparent) return true;
    for (const engine::Transform* child : thing.transform().children()) {
      if (drawnSolid(child->gameObject())) return true;
    }
    return false;
  }

  std::optional<std::string> blockerOfTheRing() const {
    const vec3 eye = camera_->transform().position();
    const vec3 toRing = tuning::kRingCentre - eye;
    const vec3 way = glm::normalize(toRing);
    float travelled = 0;
    const float length = glm::length(toRing);
    while (travelled < length) {
      const auto hit = app().physics().raycast({eye + way * travelled, way}, length - travelled);
      if (!hit) return std::nullopt;
      const engine::GameObject& thing = hit->collider->gameObject();
      const bool watched = thing.compareTag("BasketBall") || thing.compareTag("BasketBallFire") ||
                           thing.name() == "hoop";
      if (!watched && drawnSolid(thing)) return thing.name();
      travelled += hit->distance + 1e-3f;
    }
    return std::nullopt;
  }

  /// Frames from the release of the last ball until it scores, shatters the board, or comes
  /// down past the ring (a miss).
  Watched watchTheLastShot() {
    Watched w;
    engine::GameObject* ball = nullptr;
    for (int i = 0; i < 60 * 3 && !ball; ++i) {
      frames(1);
      ball = app().find("BasketballFire");
    }
    if (!ball) return w;
    const int scoreBefore = gm_->scorebeforelastshot;
    const engine::GameObject* board = app().find("board");
    bool cameDown = false;  // the ball has been higher than the ring and is falling again
    float highest = 0;
    while (w.outcome == Outcome::None && w.frames < 60 * 6) {
      ++w.frames;
      const vec3 at = engine::drawnPosition(ball->transform());
      highest = std::max(highest, at.y);
      cameDown = cameDown || (highest > tuning::kRingCentre.y && at.y < highest);
      w.ringAndBallSeen += onScreen(tuning::kRingCentre) && onScreen(at);
      if (const auto blocker = blockerOfTheRing()) w.blockers.push_back(*blocker);
      if (sounds_.breaks > 0) {
        w.outcome = Outcome::Shattered;
        w.boardAtShatter = onScreen(board->transform().position());
      } else if (gm_->score > scoreBefore) {
        w.outcome = Outcome::Scored;
      } else if (cameDown && at.y < tuning::kRingCentre.y - tuning::kNetLength) {
        w.outcome = Outcome::Missed;
      }
      if (w.outcome == Outcome::None) frames(1);
    }
    return w;
  }

  vec2 screen_{0, 0};
  float pictureTop_ = 0;  ///< screen y where the score bar begins
  Sounds sounds_;
  std::unique_ptr<hoops::Game> game_;
  game::GameMgr* gm_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::unique_ptr<sim::Bot> bot_;
};

TEST_F(LastShotCameraTest, TheBallAndTheRingStayInAClearPictureUntilTheOutcome) {
  const struct {
    Throw how;
    Outcome outcome;
  } cases[] = {
      {Throw::Basket, Outcome::Scored},
      {Throw::WideMiss, Outcome::Missed},
      {Throw::LongAtTheBoard, Outcome::Shattered},
  };
  for (const vec2 screen : {kTall, kNarrow}) {
    for (const auto& c : cases) {
      const std::string what = std::string(nameOf(c.how)) + " at " +
                               std::to_string(static_cast<int>(screen.x)) + "x" +
                               std::to_string(static_cast<int>(screen.y));
      open(screen);
      armTheBonusShot();
      swipe(c.how);
      const Watched w = watchTheLastShot();
      ASSERT_EQ(w.outcome, c.outcome) << what;
      ASSERT_GT(w.frames, 30) << what;
      EXPECT_GE(w.ringAndBallSeen * 100, w.frames * 95)
          << what << ": " << w.ringAndBallSeen << " of " << w.frames << " frames";
      EXPECT_TRUE(w.blockers.empty())
          << what << ": " << w.blockers.size() << " frames, first " << w.blockers.front();
      if (c.outcome == Outcome::Shattered) {
        ASSERT_TRUE(w.boardAtShatter) << what << ": the board out of the picture";
        EXPECT_GT(w.boardAtShatter->x, screen.x / 3) << what;
        EXPECT_LT(w.boardAtShatter->x, screen.x * 2 / 3) << what;
        EXPECT_GT(w.boardAtShatter->y, screen.y / 3) << what;
        EXPECT_LT(w.boardAtShatter->y, screen.y * 2 / 3) << what;
      }
    }
  }
}

TEST_F(LastShotCameraTest, TheBonusShotRetriedAfterAVideoIsFramedLikeTheFirst) {
  open(kTall);
  armTheBonusShot();
  swipe(Throw::WideMiss);
  ASSERT_EQ(watchTheLastShot().outcome, Outcome::Missed);
  for (int i = 0; i < 60 * 8 && !app().find("addlifepanel"); ++i) frames(1);
  frames(45);  // the offer is in
  engine::GameObject* accept = app().find("viewadDialogsubmit");
  ASSERT_TRUE(accept && accept->transform().asRect());
  const vec2 at =
      engine::ui::canvasToScreen(app(), accept->transform().asRect()->canvasRect().center());
  app().input().press(at);
  frames(1);
  app().input().release(at);
  frames(1);
  // The video plays, then the bonus shot is announced and armed again.
  for (int i = 0; i < 60 * 60 && !gm_->islastshot; ++i) frames(1);
  ASSERT_TRUE(gm_->islastshot);
  for (int i = 0; i < 60 * 5 && !app().find("FakeBasketBall"); ++i) frames(1);
  frames(30);
  swipe(Throw::Basket);
  const Watched w = watchTheLastShot();
  ASSERT_EQ(w.outcome, Outcome::Scored);
  EXPECT_GE(w.ringAndBallSeen * 100, w.frames * 95) << w.ringAndBallSeen << " of " << w.frames;
  EXPECT_TRUE(w.blockers.empty());
}

// The camera moves with the ball as it is drawn, between physics steps, so the slowed ball
// holds steady in the picture instead of shaking against the court on every step.
TEST_F(LastShotCameraTest, TheFollowedBallHoldsSteadyInThePicture) {
  open(kTall);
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
  // A second of the slowed flight, once the ball is under way (out of the hand it starts from
  // rest): its on-screen motion changes by little from frame to frame.
  frames(2);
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

TEST_F(LastShotCameraTest, TheShardsFlyAcrossThePictureForHalfASecond) {
  for (const vec2 screen : {kTall, kNarrow}) {
    const std::string what = std::to_string(static_cast<int>(screen.x)) + " wide";
    open(screen);
    armTheBonusShot();
    swipe(Throw::LongAtTheBoard);
    ASSERT_EQ(watchTheLastShot().outcome, Outcome::Shattered) << what;
    engine::GameObject* copy = app().find("backboardFragments");
    ASSERT_TRUE(copy) << what;
    const auto& shards = copy->transform().find("fragments")->children();
    ASSERT_FALSE(shards.empty());
    std::vector<std::optional<vec2>> first;
    for (const engine::Transform* shard : shards)
      first.push_back(onScreen(engine::drawnPosition(*shard)));
    float moved = 0;
    int stillSeen = 0;
    for (int frame = 1; frame <= 30; ++frame) {
      frames(1);
      int seen = 0;
      moved = 0;
      for (std::size_t i = 0; i < shards.size(); ++i) {
        const auto at = onScreen(engine::drawnPosition(*shards[i]));
        seen += at.has_value();
        if (at && first[i]) moved += glm::length(*at - *first[i]);
      }
      EXPECT_GE(seen * 2, static_cast<int>(shards.size()))
          << what << ": " << seen << " of " << shards.size() << " shards in frame " << frame;
      stillSeen = seen;
    }
    EXPECT_GT(moved / static_cast<float>(stillSeen), screen.y * 0.05f)
        << what << ": the glass hardly moved on the screen";
  }
}

/// After the last ball, the banner or the offer is seen from where a player stands: the camera
/// at eye height over the floor, the ring in the picture.
void expectAPlayingView(const engine::Camera& camera, vec2 screen, const std::string& what) {
  const vec3 eye = camera.transform().position();
  EXPECT_NEAR(eye.y, tuning::kEyeHeight, 0.25f) << what;
  const vec3 ring = camera.worldToScreenPoint(tuning::kRingCentre);
  EXPECT_GT(ring.z, 0) << what;
  EXPECT_GT(ring.y, screen.y * 0.3f) << what;
  EXPECT_LT(ring.y, screen.y * 0.9f) << what;
  EXPECT_NEAR(ring.x, screen.x * 0.5f, screen.x * 0.25f) << what;
}

TEST_F(LastShotCameraTest, TheLevelUpBannerAndTheNextLevelAreSeenFromAPlayingView) {
  open(kTall);
  armTheBonusShot();
  bot_->requestShot(false);
  for (int i = 0; i < 60 * 8 && !app().find("levelupPanel"); ++i) frames(1);
  ASSERT_TRUE(app().find("levelupPanel"));
  frames(45);  // the banner is in
  expectAPlayingView(*camera_, kTall, "level-up banner");
  for (int i = 0; i < 60 * 5 && gm_->currentlevel == 0; ++i) frames(1);
  ASSERT_EQ(gm_->currentlevel, 1);
  frames(90);
  expectAPlayingView(*camera_, kTall, "next level");
}

TEST_F(LastShotCameraTest, TheRetryOfferIsSeenFromAPlayingView) {
  open(kTall);
  armTheBonusShot();
  swipe(Throw::WideMiss);
  for (int i = 0; i < 60 * 8 && !app().find("addlifepanel"); ++i) frames(1);
  ASSERT_TRUE(app().find("addlifepanel"));
  frames(45);
  expectAPlayingView(*camera_, kTall, "retry offer");
}

}  // namespace
