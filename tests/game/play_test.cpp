// The game scene played by the runner's bot: every shooting position can be scored from, and
// the bot's swipes go in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/sim/bot.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pool.h"
#include "game/game_mgr.h"
#include "game/shooter.h"
#include "scenes/game_scene.h"
#include "scenes/game_tuning.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
// Drives the built game scene with the bot and judges a shot by what the event sink recorded: a
// basket is a "sound" event whose clip is hitnetSound. The fixture tests first open the clock and
// pick a position with standAt, then either let the bot swipe through frame(), or work the pointer
// or a spawned ball themselves and step with frames(). Events pile up over a test, so each count
// starts from an index noted beforehand. The last test needs no game scene and builds its own bare
// app.
constexpr auto kShot = scenes::game_tuning::kShot;

class PlayTest : public AppFixture {
 protected:
  // The scene must be loaded before the lookup, because GameManager is an object of that scene.
  // gm_ is a borrowed pointer and must not be used after another scene is loaded.
  void SetUp() override {
    AppFixture::SetUp();
    load(scenes::buildGameScene, "game");
    gm_ = app().find("GameManager")->getComponent<game::GameMgr>();
    bot_ = std::make_unique<sim::Bot>(app());
  }
  // The bot acts first, so that whatever it does to the pointer is in place when the same frame
  // updates the scene.
  void frame() {
    bot_->beforeFrame();
    app().frame(1.0f / 60.0f);
  }
  /// Holds the level open and puts the next shot at `index`.
  void standAt(int index) {
    gm_->setTimeRemaining(1000);
    gm_->pointindex = index;
    gm_->iswitching = true;
  }
  /// Frames until the bot has thrown one more ball and it has come down.
  int hitsOfOneShot(bool miss) {
    const int before = bot_->shotsThrown();
    bot_->requestShot(miss);
    // Waits at most 20 s of game time (1200 frames) and stops on the frame in which the throw is
    // counted.
    for (int i = 0; i < 60 * 20 && bot_->shotsThrown() == before; ++i) frame();
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns
    // a value. After a failure the count still runs.
    EXPECT_EQ(bot_->shotsThrown(), before + 1) << "the bot threw nothing";
    // Noted after the throw, so net sounds of earlier shots are left out; the 180 frames that
    // follow give the ball 3 s to come down.
    const std::size_t hits = events_.entries.size();
    for (int i = 0; i < 60 * 3; ++i) frame();
    int count = 0;
    for (std::size_t i = hits; i < events_.entries.size(); ++i) {
      const auto& e = events_.entries[i];
      if (e.kind == "sound" && e.fields["clip"] == "hitnetSound") ++count;
    }
    return count;
  }

  game::GameMgr* gm_ = nullptr;
  std::unique_ptr<sim::Bot> bot_;
};

TEST_F(PlayTest, EveryPositionHasAScoringSwipeBetweenTheQuickestAndTheSlowest) {
  frames(2);
  for (int p = 0; p < static_cast<int>(gm_->points.size()); ++p) {
    standAt(p);
    // Three seconds at the new position before the plan is asked for, so that it is made for this
    // position and not the previous one.
    frames(180);
    const auto plan = bot_->plan(false);
    ASSERT_TRUE(plan) << "position " << p;
    EXPECT_GE(plan->swipeSeconds, kShot.shotTimeMin - 1e-4f) << "position " << p;
    EXPECT_LE(plan->swipeSeconds, kShot.shotTimeMax + 1e-4f) << "position " << p;
    EXPECT_GE(plan->entryAngle, 42.0f) << "position " << p;
    // Exactly one net sound is wanted, so a basket heard twice fails here too.
    EXPECT_EQ(hitsOfOneShot(false), 1)
        << "position " << p << ": " << plan->swipeSeconds << " s, " << plan->entryAngle << " deg";
  }
}

// The scene's swipe law, met through the pointer: a flick at or under the quickest time throws
// at full power, a push at or over the slowest at the least, and halfway between at half.
TEST_F(PlayTest, ASwipesTimeGivesThePowerTheScenesTuningSets) {
  frames(2);
  game::Shooter* shooter = app().find("shooterCam")->getComponent<game::Shooter>();
  const float mid = (kShot.shotTimeMin + kShot.shotTimeMax) / 2;
  const struct {
    float seconds;
    float power;
  } cases[] = {{0.1f, kShot.shotPowerMax},
               {kShot.shotTimeMin, kShot.shotPowerMax},
               {mid, (kShot.shotPowerMax + kShot.shotPowerMin) / 2},
               {kShot.shotTimeMax, kShot.shotPowerMin},
               {1.0f, kShot.shotPowerMin}};
  for (const auto& c : cases) {
    standAt(0);
    frames(180);
    const auto plan = bot_->plan(false);
    ASSERT_TRUE(plan);
    // Whole frames of swipe: the time is within half a frame of the case's.
    const int moves = static_cast<int>(std::lround(c.seconds * 60));
    app().input().press(plan->press);
    frames(1);
    // One move per frame, each 10 px higher, makes the swipe last the wanted time from first move
    // to release. For 0.1 s that is 6 moves, ending 60 px above the press, with the release given
    // to the frame after.
    for (int f = 1; f <= moves; ++f) {
      app().input().move(plan->press + engine::vec2(0, 10.0f * static_cast<float>(f)));
      frames(1);
    }
    app().input().release(plan->release);
    frames(1);
    // The power lost in half a frame: the slope of the law per second times 1/120 s. A range of 9
    // over 0.35 s would give 9 / 0.35 / 120, about 0.21.
    const float halfFrame =
        (kShot.shotPowerMax - kShot.shotPowerMin) / (kShot.shotTimeMax - kShot.shotTimeMin) / 120;
    EXPECT_NEAR(shooter->shotPower(), c.power, halfFrame + 1e-3f) << c.seconds << " s";
    // Two seconds for the thrown ball to be replaced before the next case presses on it.
    frames(120);
  }
}

TEST_F(PlayTest, AHundredBotShotsAcrossAllPositionsScoreAtLeastNinetyFive) {
  frames(2);
  int scored = 0;
  std::map<int, int> missesAt;
  for (int shot = 0; shot < 100; ++shot) {
    // Positions are taken in turn, so the hundred shots are spread evenly and no position has more
    // than one shot above another.
    const int p = shot % static_cast<int>(gm_->points.size());
    standAt(p);
    if (hitsOfOneShot(false) >= 1) {
      ++scored;
    } else {
      ++missesAt[p];
    }
  }
  std::string misses;
  // Lists just the positions that missed, in ascending order: two misses at position 3 read "
  // 3:2".
  for (const auto& [p, n] : missesAt) misses += " " + std::to_string(p) + ":" + std::to_string(n);
  EXPECT_GE(scored, 95) << "misses by position:" << misses;
}

TEST_F(PlayTest, AShotAimedToMissMisses) {
  frames(2);
  for (int p = 0; p < static_cast<int>(gm_->points.size()); ++p) {
    standAt(p);
    // A bot that never threw would also give 0 here, but hitsOfOneShot reports that as a failure
    // of its own.
    EXPECT_EQ(hitsOfOneShot(true), 0) << "position " << p;
  }
}

TEST_F(PlayTest, ABasketIsABallThroughTheRingNotUnderIt) {
  // Balls let fly at the hoop from close by, the level's clock open: only those that come
  // through the ring from above are heard in the net.
  struct Throw {
    const char* what;
    engine::vec3 from;
    engine::vec3 velocity;
    bool scores;
  };
  const engine::vec3 ring = scenes::game_tuning::kRingCentre;
  // Starting points are offsets from the ring's centre, with the front on the -z side. The flat
  // throws cover their 1.5 m at 5 m/s, so they are under the ring after 0.3 s, well inside the 90
  // frames watched.
  const Throw throws[] = {
      {"dropped through the middle", ring + engine::vec3(0, 0.8f, 0), {0, 0, 0}, true},
      {"dropped a little off the middle",
       ring + engine::vec3(0.06f, 0.8f, -0.05f),
       {0, 0, 0},
       true},
      {"flat under the rim from the front",
       ring + engine::vec3(0, -0.15f, -1.5f),
       {0, 1, 5},
       false},
      {"flat under the rim from the side", ring + engine::vec3(1.5f, -0.2f, 0), {-5, 1, 0}, false},
      {"up through the net from below", ring + engine::vec3(0, -1.2f, -0.6f), {0, 4, 1}, false},
      {"dropped outside the rim", ring + engine::vec3(0, 0.8f, -0.42f), {0, 0, 0}, false},
  };
  frames(2);
  for (const Throw& t : throws) {
    SCOPED_TRACE(t.what);
    standAt(0);
    engine::GameObject* ball =
        engine::ObjectPool::instance()->spawn("Basketball", t.from, engine::quat(1, 0, 0, 0));
    ASSERT_NE(ball, nullptr);
    // Set after the spawn, which takes just a place and a rotation.
    ball->getComponent<engine::Rigidbody>()->setVelocity(t.velocity);
    const std::size_t start = events_.entries.size();
    frames(90);
    int nets = 0;
    for (std::size_t i = start; i < events_.entries.size(); ++i) {
      const auto& e = events_.entries[i];
      nets += e.kind == "sound" && e.fields["clip"] == "hitnetSound";
    }
    EXPECT_EQ(nets > 0, t.scores);
    // Takes the ball out of play, so it can neither get in the way of the next throw nor be heard
    // during it.
    ball->setActive(false);
  }
}

TEST(BotTest, AShotWithNoFakeBallToSwipeIsDroppedAfterThirtySecondsWithAnErrorLine) {
  engine::App app;
  testing_support::RecordingSink events;
  app.events().addSink(&events);
  app.registerScene("empty", [](engine::Scene&) {});
  app.loadSceneNow("empty");
  sim::Bot bot(app);
  bot.requestShot(false);
  // The pointer is checked after each frame, so even a brief press by the bot would be noticed.
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      bot.beforeFrame();
      app.frame(1.0f / 60.0f);
      EXPECT_FALSE(app.input().pointerPressed());
    }
  };
  // The two runs bracket the limit: 1740 frames end at 29 s with the request still held, and 120
  // more reach 31 s, when it must be gone.
  run(29 * 60);
  EXPECT_FALSE(bot.idle()) << "still waiting, as a person would";
  EXPECT_TRUE(events.of("log").empty());
  run(2 * 60);
  EXPECT_TRUE(bot.idle());
  ASSERT_EQ(events.of("log").size(), 1u);
  EXPECT_EQ(events.of("log")[0]["level"], "error");
  EXPECT_EQ(bot.shotsThrown(), 0);
}

}  // namespace
