/*
 * Tests the Juice operations on transforms, and above all the registry that decides how long they
 * live. A running tween holds an ID made of its operation and the object's instance ID; it looks
 * for that ID as it steps and ends when the ID is gone. Finishing releases the ID and queues the
 * action for a later update. If the ID is no longer held at that point, the finish releases all
 * IDs of the object and so stops its other tweens too. Several tests depend on this chain, so
 * changes to registration or release order show up here first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/tween/juice_fixture.h"

namespace {

using tween::Curves;
using tween_testing::JuiceFixture;

using JuiceTransform = JuiceFixture;

// Builds the ID the way Juice does, so that a test can look up or release one tween: "MoveTo" on
// instance 42 gives "MoveTo42". The two must stay in step, or lookups here miss.
std::string idOf(const std::string& operation, const engine::Object& o) {
  return operation + std::to_string(o.instanceId());
}

TEST_F(JuiceTransform, MoveToWithZeroTimeWritesAtOnceAndRegistersNothing) {
  engine::GameObject& parent = app().activeScene().create("parent");
  // The offset keeps local and world positions apart. At the origin a move in the wrong space
  // would pass unnoticed.
  parent.transform().setPosition({100, 0, 0});
  cube().setParent(&parent.transform(), false);
  juice().MoveTo(&cube(), 1, {0, 10, 0}, true, std::nullopt, note("running"));
  // The same operation on the same object is accepted here while the first is still running,
  // because a zero-time move never goes through registration. The running move then carries on and
  // has the last word.
  juice().MoveTo(&cube(), 0, {1, 2, 3}, true, std::nullopt, note("at once"));
  EXPECT_EQ(cube().localPosition(), engine::vec3(1, 2, 3));
  EXPECT_EQ(cube().position(), engine::vec3(101, 2, 3));
  EXPECT_EQ(juice().mJuiceObjects.idsOf(cube().instanceId()).size(), 1u)
      << "only the running move is registered, and it is not stopped";
  EXPECT_TRUE(ran.empty());
  frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"at once"});
  framesUntil([&] { return ran.size() == 2; });
  EXPECT_EQ(cube().localPosition(), engine::vec3(0, 10, 0));
}

TEST_F(JuiceTransform, MoveToStepsWithPhysicsAndArrivesExactly) {
  const double t0 = app().time().time();
  juice().MoveTo(&cube(), 1, {10, 0, 0}, false, Curves::Linear(), note("arrived"));
  EXPECT_EQ(cube().position(), engine::vec3(0, 0, 0)) << "the first step writes the start";
  double arrival = -1;
  bool sawHalfway = false;
  framesUntil([&] {
    // The move advances with physics steps, so its progress is measured against the fixed clock
    // and not the frame clock, which may be ahead of it.
    const double fixed = app().time().fixedTime();
    if (!ran.empty()) {
      EXPECT_GE(fixed, arrival + 0.02 - 1e-9) << "the action waits for one more physics step";
      return true;
    }
    // The move takes one second, so elapsed seconds are also the fraction done. The lower bound
    // covers the first pass, when the last physics step may lie before the start; the upper one
    // covers the wait for the action.
    const double along = std::clamp(fixed - t0, 0.0, 1.0);
    EXPECT_NEAR(cube().position().x, 10 * along, 1e-4) << "at step time " << fixed;
    // Steps are 0.02 s apart, so a window of 0.011 s either side of the middle is sure to catch
    // one. At 10 units per second that is 0.11 units, the tolerance used below.
    if (std::abs(fixed - t0 - 0.5) < 0.011) {
      sawHalfway = true;
      EXPECT_NEAR(cube().position().x, 5, 0.11);
    }
    // Keeps only the first step at or past the full second. The check above then asks that the
    // action come no earlier than one step after it.
    if (arrival < 0 && fixed - t0 >= 1) arrival = fixed;
    return false;
  });
  EXPECT_TRUE(sawHalfway);
  EXPECT_EQ(cube().position(), engine::vec3(10, 0, 0));
  EXPECT_EQ(ran, std::vector<std::string>{"arrived"});
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&cube())));
}

// The second call is dropped, not queued, and its action never runs. The 60 further frames would
// have been enough for either move to finish.
TEST_F(JuiceTransform, ASecondMoveOnTheSameObjectIsRefused) {
  juice().MoveTo(&cube(), 0.5f, {10, 0, 0}, false, std::nullopt, note("first"));
  frames(10);
  juice().MoveTo(&cube(), 0.5f, {-10, 0, 0}, false, std::nullopt, note("second"));
  frames(60);
  EXPECT_EQ(cube().position(), engine::vec3(10, 0, 0));
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
}

TEST_F(JuiceTransform, DifferentOperationsOnOneObjectRunSideBySide) {
  engine::RectTransform& panel = rect("panel");
  // The later call ends first.
  juice().Tween(&panel, 0.6f, {100, 0}, Curves::Linear(), note("tween"));
  juice().MoveTo(&panel, 0.3f, {0, 0, 5}, true, std::nullopt, note("move"));
  // The IDs come back in the order they were registered, which is the order the list below
  // expects.
  const auto ids = juice().mJuiceObjects.idsOf(panel.instanceId());
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()),
            (std::vector<std::string>{idOf("Tween", panel), idOf("MoveTo", panel)}));
  framesUntil([&] { return !ran.empty(); });
  EXPECT_EQ(ran, std::vector<std::string>{"move"});
  EXPECT_TRUE(juice().ObjectRegistered(engine::AnyHandle(&panel), idOf("Tween", panel)));
  framesUntil([&] { return ran.size() == 2; });
  EXPECT_EQ(ran, (std::vector<std::string>{"move", "tween"}));
  EXPECT_EQ(panel.localPosition().z, 5);
  // The slide still has about 0.3 s left when the move ends, so it sets the final x. It may stop
  // up to half a unit short of 100.
  EXPECT_GE(panel.anchoredPosition().x, 99.5f);
}

TEST_F(JuiceTransform, ActionsOfTweensEndingInOneFrameRunInTheOrderTheyEnded) {
  // Created as a, b, c but started as b, c, a, so neither creation order nor name order can give
  // the expected result by chance.
  engine::GameObject& a = app().activeScene().create("a");
  engine::GameObject& b = app().activeScene().create("b");
  engine::GameObject& c = app().activeScene().create("c");
  // Same length, so they end in one physics step, in the order they started: not by name.
  juice().MoveTo(&b.transform(), 0.2f, {1, 0, 0}, false, std::nullopt, note("b"));
  juice().Scale(&c.transform(), {1, 1, 1}, 0.2f, std::nullopt, note("c"));
  juice().MoveTo(&a.transform(), 0.2f, {1, 0, 0}, false, std::nullopt, note("a"));
  // Stops at the first action, so one that came an update later would be missing from `ran`.
  framesUntil([&] { return !ran.empty(); });
  EXPECT_EQ(ran, (std::vector<std::string>{"b", "c", "a"})) << "all three in one update";
}

// Runs both rotation calls through the same two stages. First a rotation finishes normally and
// must leave the scale on the same object alone; then its own ID is released early, which must
// stop it even though the object is still registered for the scale.
TEST_F(JuiceTransform, ARotationStepsAndEndsOnItsOwnId) {
  struct Case {
    const char* what;
    std::string operation;
    std::function<void(tween::Juice&, engine::RectTransform&, tween::Juice::Action)> rotate;
  };
  // The operation name is kept as data because it is also the prefix of the ID that the second
  // stage releases.
  const std::vector<Case> cases{
      {"Rotate", "Rotate",
       [](tween::Juice& j, engine::RectTransform& r, tween::Juice::Action done) {
         j.Rotate(&r, 0.2f, {0, 0, 90}, 0, Curves::Linear(), std::move(done));
       }},
      {"RotateRect", "RotateRect",
       [](tween::Juice& j, engine::RectTransform& r, tween::Juice::Action done) {
         j.RotateRect(&r, 0.2f, {0, 0, 90}, 0, Curves::Linear(), std::move(done));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran.clear();
    engine::RectTransform& dial = rect(c.what);
    const engine::AnyHandle target(&dial);
    // Its end leaves another tween on the object running.
    juice().Scale(&dial, {1, 1, 1}, 0.5f, std::nullopt, note("scale"));
    c.rotate(juice(), dial, note("rotated"));
    framesUntil([&] { return !ran.empty(); });
    EXPECT_EQ(ran, std::vector<std::string>{"rotated"});
    EXPECT_NEAR(dial.eulerAngles().z, 90, 1e-3);
    EXPECT_TRUE(juice().ObjectRegistered(target, idOf("Scale", dial)));
    framesUntil([&] { return ran.size() == 2; });
    // The amount is added to the starting scale: 1 + 1 = 2 on each axis.
    EXPECT_EQ(dial.localScale(), engine::vec3(2, 2, 2));

    // Another tween's registration does not keep it running once its own ID is released.
    juice().Scale(&dial, {1, 1, 1}, 1, std::nullopt, note("scale again"));
    c.rotate(juice(), dial, note("stopped"));
    frames(3);
    // Returns true when a held ID is named, unlike the call with the empty ID, which returns
    // false.
    EXPECT_TRUE(juice().DeregisterObject(target, idOf(c.operation, dial)));
    const float angle = dial.eulerAngles().z;
    frames(3);
    // Its finish, under an ID the object no longer holds, releases the object's every ID, which
    // ends the scale as well.
    EXPECT_EQ(std::vector<std::string>(ran.end() - 2, ran.end()),
              (std::vector<std::string>{"stopped", "scale again"}));
    // Half a second is longer than the whole 0.2 s rotation, so a rotation that was still running
    // would have changed the angle.
    frames(30);
    EXPECT_EQ(dial.eulerAngles().z, angle);
    // Removes the object before the next case so that nothing left on it can add to `ran`.
    dial.gameObject().destroy();
    frames(1);
  }
}

TEST_F(JuiceTransform, DeregisteringWithTheEmptyIdStopsEveryTweenOfTheObject) {
  juice().MoveTo(&cube(), 1, {10, 0, 0}, false, std::nullopt, note("move"));
  juice().Scale(&cube(), {2, 2, 2}, 1, std::nullopt, note("scale"));
  frames(15);
  // The empty ID stands for all IDs of the object. The call's own action is queued at once, while
  // the two tweens queue theirs only when they next step and find their IDs gone; hence "stop"
  // comes first.
  EXPECT_FALSE(juice().DeregisterObject(engine::AnyHandle(&cube()), "", note("stop")));
  frames(2);
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran.front(), "stop") << "queued first, by the call itself";
  // Taken after the stop has settled. The test asks only that nothing moves from here on, not
  // where the tweens were left.
  const engine::vec3 position = cube().position();
  const engine::vec3 scale = cube().localScale();
  frames(60);
  EXPECT_EQ(cube().position(), position);
  EXPECT_EQ(cube().localScale(), scale);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(JuiceTransform, ARestartedMoveSharesItsIdWithTheOldOneUntilEitherFinishes) {
  juice().MoveTo(&cube(), 1, {10, 0, 0}, false, std::nullopt, note("old"));
  frames(30);
  const engine::AnyHandle target(&cube());
  // Releasing and starting again without a frame in between leaves the old routine no chance to
  // notice that its ID was gone. The new move registers the same string, and the two can no longer
  // be told apart.
  EXPECT_TRUE(juice().DeregisterObject(target, idOf("MoveTo", cube())));
  juice().MoveTo(&cube(), 3, {-10, 0, 0}, false, std::nullopt, note("new"));
  // The old routine still finds "its" ID and keeps running until it reaches its end at 1 s,
  // which removes the shared ID and so stops the new one too.
  framesUntil([&] { return ran.size() == 2; });
  EXPECT_EQ(ran, (std::vector<std::string>{"old", "new"}));
  // On its own the new move would last until about 3.5 s. Ending before 1.2 s shows that the old
  // one's finish took it down.
  EXPECT_LT(app().time().time(), 1.2);
  EXPECT_GT(cube().position().x, -5) << "the new move stopped far short of its end";
}

TEST_F(JuiceTransform, AFinishUnderAnIdNoLongerHeldEndsTheObjectsOtherTweens) {
  juice().MoveTo(&cube(), 1, {10, 0, 0}, false, std::nullopt, note("move"));
  juice().Scale(&cube(), {2, 2, 2}, 1, std::nullopt, note("scale"));
  frames(15);
  const engine::AnyHandle target(&cube());
  // Goes straight to the registry and removes only the move's ID, leaving the scale registered.
  // The move then finds its ID missing and finishes, which releases the scale's ID as well.
  juice().mJuiceObjects.remove(target, idOf("MoveTo", cube()));
  ASSERT_TRUE(juice().ObjectRegistered(target, idOf("Scale", cube())));
  frames(3);
  EXPECT_FALSE(juice().ObjectRegistered(target));
  // Both actions have run about 0.3 s in, long before either tween's one second is up.
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(JuiceTransform, ATargetDestroyedMidTweenEndsItWithoutItsAction) {
  engine::GameObject& ball = app().activeScene().create("ball");
  juice().MoveTo(&ball.transform(), 1, {10, 0, 0}, false, std::nullopt, note("move"));
  juice().Spin(&ball.transform(), 1, 5, {0, 1, 0}, std::nullopt, true, note("spin"));
  frames(20);
  ball.destroy();
  // A second and a half is more than either tween had left, so a late action would have appeared.
  // The empty callback list shows that none is still waiting either.
  frames(90);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(juice().mCallbacks.empty());
}

TEST_F(JuiceTransform, ScaleSpinAndRotateReachTheirEnds) {
  engine::GameObject& a = app().activeScene().create("a");
  engine::GameObject& b = app().activeScene().create("b");
  engine::GameObject& c = app().activeScene().create("c");
  juice().Scale(&a.transform(), {2, 0, 0}, 0.5f, std::nullopt, note("scale"));
  // 10 degrees per physics step on a linear curve: 0, then 0.04 * 10, 0.08 * 10, ... 1 * 10.
  juice().Spin(&b.transform(), 0.5f, 10, {0, 1, 0}, Curves::Linear(), true, note("spin"));
  juice().Rotate(&c.transform(), 0.5f, {0, 90, 0}, 1, Curves::Linear(), note("rotate"));
  framesUntil([&] { return ran.size() == 3; });
  EXPECT_EQ(a.transform().localScale(), engine::vec3(3, 1, 1)) << "the amount is added";
  // 0.5 s holds 25 steps of 0.02 s. The turns 0.4 + 0.8 + ... + 10 add up to 10 * 26 / 2 = 130
  // degrees, and the tolerance of 2 allows for small differences in where the steps fall.
  EXPECT_NEAR(b.transform().eulerAngles().y, 10 * (0.5 / 0.02 + 1) / 2, 2.0);
  EXPECT_NEAR(b.transform().eulerAngles().x, 0, 1e-3);
  EXPECT_NEAR(c.transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(JuiceTransform, SpinWithItsScaledTimeFlagClearRunsOnUnscaledTime) {
  engine::GameObject& scaled = app().activeScene().create("scaled");
  engine::GameObject& unscaled = app().activeScene().create("unscaled");
  app().setTimeScale(0.5f);
  // Both ends are measured on the unscaled clock, the one that runs at the same rate for both
  // tweens. At half speed, 0.5 s of game time takes 1 s of it.
  const double t0 = app().time().unscaledTime();
  juice().Spin(&scaled.transform(), 0.5f, 1, {0, 1, 0}, std::nullopt, true, note("scaled"));
  juice().Spin(&unscaled.transform(), 0.5f, 1, {0, 1, 0}, std::nullopt, false, note("unscaled"));
  std::vector<double> endedAfter;  // unscaled seconds from the start to each action
  framesUntil([&] {
    while (endedAfter.size() < ran.size()) endedAfter.push_back(app().time().unscaledTime() - t0);
    return ran.size() == 2;
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"unscaled", "scaled"}));
  // Half a second of the clock each runs on, plus a physics step and an update.
  EXPECT_NEAR(endedAfter[0], 0.5, 0.07);
  EXPECT_NEAR(endedAfter[1], 1.0, 0.07);
}

// The force is applied on top of where the object is now, not on a path fixed at the start. A
// shove of 3 along x in the middle must therefore still be there at the end.
TEST_F(JuiceTransform, ApplyForceCarriesOutsideMotionAlong) {
  juice().ApplyForce(&cube(), 1, {0, 0, 10}, false, std::nullopt, note("done"));
  frames(30);
  cube().setPosition(cube().position() + engine::vec3(3, 0, 0));  // a shove by other code
  framesUntil([&] { return !ran.empty(); });
  EXPECT_FLOAT_EQ(cube().position().x, 3);
  // The last write is the last step at or below the full time: at most one step short.
  EXPECT_LE(cube().position().z, 10);
  // One step of 0.02 s at 10 units per second covers 0.2 units, so z ends between 9.8 and 10, less
  // a little for rounding.
  EXPECT_GE(cube().position().z, 10 - 10 * 0.02f - 1e-4f);
}

TEST_F(JuiceTransform, ApplyForceAddsAPhysicsPushToItsStartAndEnd) {
  engine::GameObject& ball = app().activeScene().create("ball");
  ball.addComponent<engine::SphereCollider>();
  engine::Rigidbody& body = ball.addComponent<engine::Rigidbody>();
  // Without gravity, the sideways velocity is the only motion that physics adds to the move.
  body.useGravity = false;
  frames(1);
  body.setVelocity({2, 0, 0});
  juice().ApplyForce(&ball.transform(), 1, {0, 0, 10}, false, std::nullopt, note("done"));
  framesUntil([&] { return !ran.empty(); });
  // About one second of sideways drift at 2 m/s rides on top of the move.
  EXPECT_NEAR(ball.transform().position().x, 2, 0.1);
  // Wider than the 0.2 units of one missed step, to leave some room for the physics engine.
  EXPECT_NEAR(ball.transform().position().z, 10, 0.25);
}

}  // namespace
