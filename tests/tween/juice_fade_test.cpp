/*
 * Tests how Juice drives opacity and volume over time: fades, pulses and blinks on canvas groups,
 * sprites and an audio source. A test starts an effect through `juice()`, steps the headless app
 * at 60 frames per second and checks the component's value on the way and at the end. `note`
 * appends to `ran` when an effect's action runs, so `ran` serves both as the stop condition for
 * `framesUntil` and as the record of how the effect ended. A fade's action waits for an update
 * after its last write, while a blink runs its action directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "tests/tween/juice_fixture.h"

namespace {

using tween::Curves;
using tween_testing::JuiceFixture;

using JuiceFade = JuiceFixture;

// The target 2 is clamped to 1 when the fade takes time, but written as it stands when the time is
// zero. Both paths are pinned because callers can see the difference.
TEST_F(JuiceFade, FadeGroupRampsToItsClampedTargetAndEndsOnIt) {
  engine::CanvasGroup& group = ui("panel").addComponent<engine::CanvasGroup>();
  group.alpha = 0;
  juice().FadeGroup(&group, 1, 2, true, note("faded"));
  float last = 0;
  framesUntil([&] {
    EXPECT_GE(group.alpha, last);
    EXPECT_LE(group.alpha, 1);
    last = group.alpha;
    return !ran.empty();
  });
  EXPECT_EQ(group.alpha, 1);
  // Started at 1/60 s: one second of frame times, and the action at the next update.
  EXPECT_NEAR(app().time().time(), 1 + 1.0 / 60, 2.5 / 60);

  // With no time to fade, the opacity is written inside the call. The action is still queued, so
  // one frame has to pass before it shows up in `ran`.
  juice().FadeGroup(&group, 0, 2, true, note("at once"));
  EXPECT_EQ(group.alpha, 2) << "the zero-time shortcut does not clamp";
  frames(1);
  EXPECT_EQ(ran.back(), "at once");
}

TEST_F(JuiceFade, FadeGroupStoppedEarlyStillEndsOnItsClampedTarget) {
  engine::CanvasGroup& group = ui("panel").addComponent<engine::CanvasGroup>();
  juice().FadeGroup(&group, 1, -3, true, note("faded"));
  // Twelve frames are 0.2 s of a one-second fade, early enough that the opacity must still be
  // above one half. That rules out a fade that had already reached 0 before the stop.
  frames(12);
  ASSERT_GT(group.alpha, 0.5f);
  // Without an ID the call returns false even though the fade does stop, so the result must not be
  // read as a success flag.
  EXPECT_FALSE(juice().DeregisterObject(engine::AnyHandle(&group)));
  frames(2);
  EXPECT_EQ(group.alpha, 0) << "the stop writes the end it was fading to";
  EXPECT_EQ(ran, std::vector<std::string>{"faded"});
  // One frame of set-up, twelve of fading and two after the stop make 15 frames, or 0.25 s. The
  // action therefore came from the stop and not from the fade running its full second.
  EXPECT_LT(app().time().time(), 0.5);
}

TEST_F(JuiceFade, FadesRunOnUnscaledTimeOnlyWhenAsked) {
  engine::CanvasGroup& scaled = ui("scaled").addComponent<engine::CanvasGroup>();
  engine::CanvasGroup& unscaled = ui("unscaled").addComponent<engine::CanvasGroup>();
  app().setTimeScale(0);
  frames(1);  // a frame step of zero game time from here on
  juice().FadeGroup(&scaled, 0.5f, 0, true, note("scaled"));
  juice().FadeGroup(&unscaled, 0.5f, 0, false, note("unscaled"));
  // Forty frames are about 0.67 s of unscaled time, enough for the 0.5 s fade. Game time gains
  // nothing, so the scaled fade keeps writing its start and its action never comes.
  frames(40);
  EXPECT_EQ(scaled.alpha, 1);
  EXPECT_EQ(unscaled.alpha, 0);
  EXPECT_EQ(ran, std::vector<std::string>{"unscaled"});
}

TEST_F(JuiceFade, FadeSpriteChangesOnlyTheOpacity) {
  engine::SpriteRenderer& sprite = object("cube").addComponent<engine::SpriteRenderer>();
  sprite.color = {1, 0.5f, 0.2f, 1};
  juice().FadeSprite(&sprite, 0.5f, 0, true, note("faded"));
  framesUntil([&] {
    // The colour is compared exactly on each pass, since a fade that rebuilt red, green or blue
    // from rounded values would drift.
    EXPECT_EQ(engine::vec3(sprite.color), engine::vec3(1, 0.5f, 0.2f));
    return !ran.empty();
  });
  EXPECT_EQ(sprite.color, engine::vec4(1, 0.5f, 0.2f, 0));
}

// The ramp is clamped but the final write is not, so the opacity can jump from at most 1 to 2. The
// upper bound is checked only while the sprite is registered, because the end value may already be
// in place before the action has run.
TEST_F(JuiceFade, FadeSpriteRampsToOneButEndsOnATargetAboveIt) {
  engine::SpriteRenderer& sprite = object("cube").addComponent<engine::SpriteRenderer>();
  sprite.color = {1, 0.5f, 0.2f, 0};
  juice().FadeSprite(&sprite, 0.5f, 2, true, note("faded"));
  framesUntil([&] {
    // The ramp, while it runs, goes no higher than 1.
    if (juice().ObjectRegistered(engine::AnyHandle(&sprite))) {
      EXPECT_LE(sprite.color.w, 1);
    }
    return !ran.empty();
  });
  EXPECT_EQ(sprite.color, engine::vec4(1, 0.5f, 0.2f, 2));
}

TEST_F(JuiceFade, PulseGroupFollowsItsWave) {
  struct Case {
    const char* what;
    bool up;
    std::vector<float> atHalfSeconds;  // opacity at 0, 0.5, 1, 1.5 s
  };
  // With a period of 2 s the wave takes 1 s from one bound to the other and passes the midpoint
  // (0.2 + 0.8) / 2 = 0.5 on the way. The flag picks the bound it starts from.
  for (const Case& c : {Case{"up", true, {0.2f, 0.5f, 0.8f, 0.5f}},
                        Case{"down", false, {0.8f, 0.5f, 0.2f, 0.5f}}}) {
    SCOPED_TRACE(c.what);
    engine::CanvasGroup& group = ui(c.what).addComponent<engine::CanvasGroup>();
    juice().PulseGroup(&group, 2, 0.2f, 0.8f, c.up);
    for (const float expected : c.atHalfSeconds) {
      // Checked before the frames are run, so the first expected value tests what the call itself
      // wrote.
      EXPECT_NEAR(group.alpha, expected, 1e-4);
      frames(30);
    }
    // Endless: it outlives its registration and ends only with its group.
    juice().DeregisterObject(engine::AnyHandle(&group));
    // The loop has run 4 * 30 frames, one whole period, so the wave is back at its starting bound.
    // Ten frames later a live pulse must have moved off it.
    const float before = group.alpha;
    frames(10);
    EXPECT_NE(group.alpha, before);
    // Destroying the object is what ends an endless pulse; the two frames after it let that happen
    // before the next case starts.
    group.gameObject().destroy();
    frames(2);
  }
}

TEST_F(JuiceFade, PulseGroupEndsWithItsTimeOrAtOnceWhenLowIsNotBelowHigh) {
  engine::CanvasGroup& group = ui("panel").addComponent<engine::CanvasGroup>();
  group.alpha = 0.3f;
  // Low above high makes the call a no-op: the opacity is untouched and nothing is registered.
  juice().PulseGroup(&group, 2, 0.8f, 0.2f);
  EXPECT_EQ(group.alpha, 0.3f);
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&group)));

  juice().PulseGroup(&group, 0.5f, -1, 3, true, 1);  // clamped to 0..1, for one second
  EXPECT_EQ(group.alpha, 0);
  frames(30);
  EXPECT_TRUE(juice().ObjectRegistered(engine::AnyHandle(&group)));
  // 30 + 32 frames are about 1.03 s, just past the one second the pulse was given.
  frames(32);
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&group)));
  const float rest = group.alpha;
  frames(10);
  EXPECT_EQ(group.alpha, rest) << "it stays where the last step left it";

  juice().PulseGroup(&group, 0, 0.2f, 0.8f);
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&group))) << "no period, no pulse";
  // The log covers the whole test, so the three calls together may produce just one warning.
  EXPECT_EQ(logs("warning").size(), 1u);
}

TEST_F(JuiceFade, BlinkLightsAndDarkensOnItsDelaysThenRunsItsActionDirectly) {
  engine::CanvasGroup& group = ui("sign").addComponent<engine::CanvasGroup>();
  group.alpha = 0.7f;
  // A second, unrelated ID on the group. The blink's end must release this one too, which the
  // action checks.
  juice().RegisterObject(engine::AnyHandle(&group), "Other");
  const double t0 = app().time().time();
  std::vector<std::pair<double, float>> changes;  // (seconds after the call, new opacity)
  float last = group.alpha;
  juice().Blink(&group, 2, 0.1f, 0.2f, [&] {
    ran.push_back("blinked");
    EXPECT_EQ(group.alpha, 1);
    EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&group))) << "every ID released";
  });
  framesUntil([&] {
    // Recorded before `ran` is tested, because the last change and the action fall in the same
    // frame. The starting 0.7 is no change, so a write inside the call would add an entry and fail
    // the count.
    if (group.alpha != last) changes.emplace_back(app().time().time() - t0, group.alpha);
    last = group.alpha;
    return !ran.empty();
  });
  // A pulse waits 0.2 s, goes dark, waits 0.1 s and lights up again. Two pulses give 0.2, 0.3, 0.5
  // and 0.6 s.
  const std::vector<std::pair<double, float>> expected{{0.2, 0}, {0.3, 1}, {0.5, 0}, {0.6, 1}};
  ASSERT_EQ(changes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, 1.0 / 60 + 1e-6) << "change " << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << "change " << i;
  }
  EXPECT_NEAR(app().time().time() - t0, 0.6, 1.0 / 60 + 1e-6);
}

TEST_F(JuiceFade, BlinkWithNoPulsesRunsItsActionInsideTheCall) {
  engine::CanvasGroup& group = ui("sign").addComponent<engine::CanvasGroup>();
  // No frame is run before the check: with nothing to wait for, the action has run by the time the
  // call returns.
  juice().Blink(&group, 0, 0.1f, 0.2f, note("blinked"));
  EXPECT_EQ(ran, std::vector<std::string>{"blinked"});
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&group)));
}

TEST_F(JuiceFade, BlinkOnAGroupThatGoesEndsWithoutItsAction) {
  engine::GameObject& sign = ui("sign");
  engine::CanvasGroup& group = sign.addComponent<engine::CanvasGroup>();
  juice().Blink(&group, 3, 0.1f, 0.2f, note("blinked"));
  // A quarter of a second falls inside the first pulse. The full blink would take 3 * 0.3 = 0.9 s,
  // so the 120 frames after the destruction leave ample time for a wrongly surviving action to
  // appear.
  frames(15);
  sign.destroy();
  frames(120);
  EXPECT_TRUE(ran.empty());
}

TEST_F(JuiceFade, FadeVolumeEndsOnItsVolume) {
  engine::AudioSource& source = object("cube").addComponent<engine::AudioSource>();
  juice().FadeVolume(&source, 0.5f, 0.25f, Curves::QuadEaseIn(), note("faded"));
  // Halfway through the 0.5 s fade the volume must lie strictly between its start and its target.
  frames(15);
  EXPECT_GT(source.volume, 0.25f);
  EXPECT_LT(source.volume, 1);
  framesUntil([&] { return !ran.empty(); });
  EXPECT_EQ(source.volume, 0.25f);
}

}  // namespace
