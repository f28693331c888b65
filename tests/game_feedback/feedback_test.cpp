// What the player hears and sees besides the score: the rim's clank, the clean basket's swish,
// the last seconds' ticks, the level-up sound and the net's swing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/text.h"
#include "game/last_seconds_cue.h"
#include "game/level_up_sound.h"
#include "game/net_swing.h"
#include "game/rim_sound.h"
#include "game/swish_detector.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::vec3;
using game_test::GameFixture;

// Adds hand-made balls and contacts that tests pass straight to a component's handler, so the
// outcome depends on tag and velocity rather than on a simulated throw.
class Feedback : public GameFixture {
 protected:
  /// A ball of `tag` moving at `velocity`, away from everything else.
  engine::SphereCollider& ball(const char* tag, vec3 velocity = {0, -4, 0}) {
    engine::GameObject& o = app().activeScene().create(tag);
    o.setTag(tag);
    o.transform().setLocalPosition({0, 50, 0});
    auto& body = o.addComponent<engine::Rigidbody>();
    // Gravity would change the given velocity during the frames that run before a handler reads
    // it.
    body.useGravity = false;
    body.setVelocity(velocity);
    return o.addComponent<engine::SphereCollider>();
  }
  // Calls the handler directly with `speed` as a downward vector; the ball itself never has to
  // reach the rim.
  void hitRim(game::RimSound& rim, engine::Collider& ball, float speed) {
    rim.onCollisionEnter({&ball, &ball.gameObject(), {0, -speed, 0}, {0, 0, 0}});
  }
  std::vector<float> volumes(std::string_view clip) const {
    std::vector<float> out;
    for (const auto& e : events_.of("sound")) {
      if (e["clip"] == clip) out.push_back(e.value("volume", 1.0f));
    }
    return out;
  }
};

TEST_F(Feedback, TheRimClanksAboveItsSpeedLouderForHarderHits) {
  build();
  auto& rim = app().activeScene().create("hoop").addComponent<game::RimSound>();
  rim.rimSound = {"rimSound"};
  frames(1);
  auto& normal = ball("BasketBall");
  auto& fire = ball("BasketBallFire");
  auto& other = ball("Untagged");
  hitRim(rim, normal, game::RimSound::kAudibleSpeed);  // exactly the threshold: quiet
  hitRim(rim, normal, 2.01f);
  hitRim(rim, fire, 6);
  hitRim(rim, normal, 30);
  hitRim(rim, other, 30);
  // Five hits leave three sounds, in hit order: the one at the threshold and the untagged ball are
  // silent. 2.01 is raised to the 0.3 floor, 6 scales by kLoudSpeed, and 30 is capped at 1.
  const auto v = volumes("rimSound");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_FLOAT_EQ(v[0], 0.3f);  // a light knock is still heard
  EXPECT_FLOAT_EQ(v[1], 6 / game::RimSound::kLoudSpeed);
  EXPECT_FLOAT_EQ(v[2], 1.0f);
}

TEST_F(Feedback, OnlyABasketThatTouchedNoRimSwishes) {
  build();
  engine::Scene& s = app().activeScene();
  auto& rim = s.create("hoop").addComponent<game::RimSound>();
  auto& swish = s.create("goalArea").addComponent<game::SwishDetector>();
  swish.swishSound = {"swishSound"};
  swish.rim = &rim;
  frames(1);
  auto& clean = ball("BasketBall");
  auto& softTouch = ball("BasketBall");
  auto& touchedLongAgo = ball("BasketBallFire");
  auto& fromBelow = ball("BasketBall", {0, 3, 0});
  auto& notABall = ball("Untagged");
  hitRim(rim, touchedLongAgo, 5);
  // Puts the first touch half a second beyond the flight window, while the soft touch that follows
  // is one frame old when its ball scores.
  seconds(game::SwishDetector::kFlightSeconds + 0.5);
  hitRim(rim, softTouch, 0.5f);  // too soft to hear, but it touched
  frames(1);

  swish.onTriggerEnter(clean);
  EXPECT_EQ(sounds("swishSound"), 1);
  swish.onTriggerEnter(softTouch);
  EXPECT_EQ(sounds("swishSound"), 1);
  swish.onTriggerEnter(touchedLongAgo);  // an earlier shot of the same ball
  EXPECT_EQ(sounds("swishSound"), 2);
  // A ball rising at 3 and an untagged one both leave the count at 2.
  swish.onTriggerEnter(fromBelow);
  swish.onTriggerEnter(notABall);
  EXPECT_EQ(sounds("swishSound"), 2);
  EXPECT_EQ(sounds("rimSound"), 0) << "the rim was given no clip";
}

TEST_F(Feedback, TheLastFiveSecondsTickOnceEachAndTurnTheTimerRed) {
  build({.targetscore = {10}, .targettime = {12}});
  auto& cue = app().find("GameManager")->addComponent<game::LastSecondsCue>();
  cue.tickSound = {"tickSound"};
  engine::Text& timer = *gm().timeLabel;
  // Not plain white, so a cue that resets to white instead of the timer's own colour fails the
  // comparisons with `normal`.
  timer.color = {0.9f, 0.9f, 1, 1};
  const engine::vec4 normal = timer.color;

  std::vector<double> ticks;
  struct Sample {
    float left;
    bool timedOut;
    bool red;
  };
  std::vector<Sample> samples;  // half-way through each second
  // 750 frames, 12.5 s at 60 a second: half a second past the time-out, so the last sample also
  // covers a timer that has run out.
  for (int frame = 1; frame <= 12 * 60 + 30; ++frame) {
    // Only events added by this one frame are scanned, which ties each tick to the time left when
    // it sounded.
    const auto before = static_cast<int>(events_.of("sound").size());
    frames(1);
    const auto& sounds = events_.of("sound");
    for (std::size_t i = before; i < sounds.size(); ++i) {
      if (sounds[i]["clip"] == "tickSound") ticks.push_back(gm().TimeRemaining());
    }
    if (frame % 60 == 30)
      samples.push_back({gm().TimeRemaining(), gm().istimeout, timer.color == cue.warningColor});
  }
  // Reached at 5, 4, 3, 2 and 1 s left (within a frame), none at the time-out itself.
  ASSERT_EQ(ticks.size(), 5u);
  for (std::size_t i = 0; i < ticks.size(); ++i)
    EXPECT_NEAR(ticks[i], 5.0 - static_cast<double>(i), 1.0 / 60) << i;
  // Half-second samples keep clear of the switch at 5.0: about 5.5 s left must be normal and 4.5 s
  // red.
  for (const Sample& at : samples) EXPECT_EQ(at.red, !at.timedOut && at.left <= 5.0f) << at.left;
  EXPECT_EQ(timer.color, normal);

  // A continue gives 15 s: back to normal, and the last five tick again.
  gm().reborn();
  seconds(1);
  EXPECT_EQ(timer.color, normal);
  // 15.2 s in all runs the 15 s out, adding five ticks to the first five.
  seconds(14.2);
  EXPECT_EQ(sounds("tickSound"), 10);
}

TEST_F(Feedback, ThePassedLevelBannerSoundsEachTimeItComesUp) {
  build();
  auto& sound = gm().levelupPanel->addComponent<game::LevelUpSound>();
  sound.levelupSound = {"levelupSound"};
  frames(1);
  EXPECT_EQ(sounds("levelupSound"), 0) << "built hidden";
  gm().levelUp();
  seconds(3);
  EXPECT_EQ(sounds("levelupSound"), 1);
  // A second pass must sound again, so the component has to follow the panel's showing and not
  // fire only once.
  gm().levelUp();
  seconds(3);
  EXPECT_EQ(sounds("levelupSound"), 2);
}

TEST_F(Feedback, TheNetSwingsHarderForFasterBallsAndSettlesAtRest) {
  build();
  engine::Scene& s = app().activeScene();
  engine::GameObject& net = s.create("net");
  net.transform().setLocalScale({2, 3, 2});
  auto& swing = s.create("goalArea").addComponent<game::NetSwing>();
  swing.net = &net.transform();
  frames(1);

  // Sends `b` through the trigger and returns the largest downward stretch over 20 frames,
  // relative to the rest height of 3: a y scale of 3.3 gives 0.1. Shrinking alone gives 0.
  auto peak = [&](engine::Collider& b) {
    swing.onTriggerEnter(b);
    float most = 0;
    for (int i = 0; i < 20; ++i) {
      frames(1);
      most = std::max(most, net.transform().localScale().y / 3 - 1);
    }
    return most;
  };
  const float slow = peak(ball("BasketBall", {0, -3, 0}));
  seconds(game::NetSwing::kSettleSeconds);
  // Exact equality: the swing must end on the authored scale itself, not merely near it.
  EXPECT_EQ(net.transform().localScale(), vec3(2, 3, 2));
  const float fast = peak(ball("BasketBall", {0, -12, 0}));
  EXPECT_GT(slow, 0.05f);
  EXPECT_GT(fast, slow);
  EXPECT_LE(fast, game::NetSwing::kMaxStretch);
  // Stretched down, the net narrows; then it springs back past its rest.
  seconds(0.05);
  EXPECT_LT(net.transform().localScale().x, 2);
  bool shorterThanRest = false;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    shorterThanRest = shorterThanRest || net.transform().localScale().y < 3;
  }
  EXPECT_TRUE(shorterThanRest);
  seconds(game::NetSwing::kSettleSeconds);
  EXPECT_EQ(net.transform().localScale(), vec3(2, 3, 2));

  // As fast as the ball that swung the net hardest, so only the tag can keep it still.
  swing.onTriggerEnter(ball("Untagged", {0, -12, 0}));
  frames(5);
  EXPECT_EQ(net.transform().localScale(), vec3(2, 3, 2));
}

}  // namespace
