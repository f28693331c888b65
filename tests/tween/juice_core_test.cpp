/*
 * Covers the scheduling side of Juice: registration IDs, the action queue, Delay and NextFrame,
 * and what happens when a scheduler or a caller is deactivated or destroyed. Tweens register their
 * target under an ID, write values per frame, and on finishing put their action into mCallbacks,
 * which a later update runs. Tests read ran for the actions that ran and in which order, and
 * logs() for refusals. Frame counts assume 60 frames to a second of game time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/tween/juice_fixture.h"

namespace {

using tween::Juice;
using tween::TweenRegistry;
using tween_testing::JuiceFixture;

using JuiceCore = JuiceFixture;

// Builds the expected ID by hand instead of calling idFor, so that a change of format shows up in
// the tests.
std::string idOf(const std::string& operation, const engine::Object& o) {
  return operation + std::to_string(o.instanceId());
}

TEST_F(JuiceCore, InstanceIsTheJuiceCreatedLast) {
  EXPECT_EQ(Juice::Instance.get(), object("juice").getComponent<Juice>());
  Juice& second = app().activeScene().create("juice2").addComponent<Juice>();
  EXPECT_EQ(Juice::Instance.get(), &second);
}

TEST_F(JuiceCore, RegistrationIdIsTheOperationFollowedByTheInstanceNumber) {
  // No separator is added: the dash here is the minus sign of the instance number.
  EXPECT_EQ(TweenRegistry::idFor("MoveTo", -318), "MoveTo-318");
  EXPECT_EQ(TweenRegistry::idFor("Tween", 52), "Tween52");

  const engine::AnyHandle target(&cube());
  EXPECT_EQ(juice().RegisterObject(target, "MoveTo"), idOf("MoveTo", cube()));
  // An empty string is the sign of refusal, both for a duplicate and for the null handle below.
  EXPECT_EQ(juice().RegisterObject(target, "MoveTo"), "") << "the same tween twice is refused";
  EXPECT_EQ(juice().RegisterObject(target, "Scale"), idOf("Scale", cube()));
  EXPECT_EQ(juice().RegisterObject(engine::AnyHandle(), "MoveTo"), "");

  // Without an ID any registration on the object counts; with one, exactly that ID must be held.
  EXPECT_TRUE(juice().ObjectRegistered(target));
  EXPECT_TRUE(juice().ObjectRegistered(target, idOf("Scale", cube())));
  EXPECT_FALSE(juice().ObjectRegistered(target, idOf("Spin", cube())));
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&object("canvas"))));
}

TEST_F(JuiceCore, DeregisterObjectQueuesItsActionAndEndsWhatItNames) {
  struct Case {
    const char* what;
    std::vector<std::string> registered;  // operations registered on the cube first
    std::string asked;                    // operation whose ID is deregistered ("" for none)
    bool result;
    std::vector<std::string> left;
  };
  // A held ID ends just that tween and returns true. An empty ID, or one the object does not hold,
  // ends all of its tweens and returns false: asking for "Spin" removes both "MoveTo" and "Scale".
  const std::vector<Case> cases{
      {"its own ID", {"MoveTo", "Scale"}, "MoveTo", true, {"Scale"}},
      {"the last ID", {"MoveTo"}, "MoveTo", true, {}},
      {"the empty ID", {"MoveTo", "Scale"}, "", false, {}},
      {"an ID not held", {"MoveTo", "Scale"}, "Spin", false, {}},
      {"an unregistered object", {}, "MoveTo", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new object per case keeps registrations from one case out of the next.
    engine::GameObject& o = app().activeScene().create(c.what);
    const engine::AnyHandle target(&o.transform());
    for (const auto& op : c.registered) juice().RegisterObject(target, op);
    const std::string id = c.asked.empty() ? "" : idOf(c.asked, o.transform());
    ran.clear();
    // The action is queued whatever the result, even for a living object that was never
    // registered.
    EXPECT_EQ(juice().DeregisterObject(target, id, note("done")), c.result);
    std::vector<std::string> left;
    for (const auto& op : c.left) left.push_back(idOf(op, o.transform()));
    // Reads the registry itself, because ObjectRegistered would not show which IDs are left.
    const auto ids = juice().mJuiceObjects.idsOf(o.transform().instanceId());
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()), left);
    EXPECT_EQ(juice().ObjectRegistered(target), !left.empty());
    EXPECT_TRUE(ran.empty()) << "never inside the call";
    frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"done"});
  }
}

TEST_F(JuiceCore, DeregisterObjectOnADestroyedObjectChangesNothing) {
  engine::GameObject& o = app().activeScene().create("doomed");
  const engine::AnyHandle target(&o.transform());
  // Taken before the destruction, since the registry entry is looked up by this number afterwards.
  const engine::InstanceId number = o.transform().instanceId();
  juice().RegisterObject(target, "MoveTo");
  o.destroy();
  // Unlike a living object without registrations, a destroyed or null target also loses its
  // action: nothing is queued.
  EXPECT_FALSE(juice().DeregisterObject(target, "", note("done")));
  EXPECT_FALSE(juice().ObjectRegistered(target));
  EXPECT_FALSE(juice().DeregisterObject(engine::AnyHandle(), "", note("done")));
  frames(1);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(juice().mJuiceObjects.idsOf(number).size(), 1u)
      << "an entry keyed by a destroyed object stays until the scheduler goes";
}

TEST_F(JuiceCore, QueueRunsInOrderOnceAndLeavesActionsQueuedByActionsForTheNextUpdate) {
  // Fills the queue directly, so the order is known without depending on when tweens finish.
  juice().mCallbacks.push_back(note("first"));
  juice().mCallbacks.push_back({});  // an absent action is skipped
  juice().mCallbacks.push_back([this] {
    ran.push_back("second");
    // An action that itself finishes a tween (a zero-time move) queues its own action.
    juice().MoveTo(&cube(), 0, {1, 2, 3}, false, std::nullopt, note("queued by second"));
  });
  juice().mCallbacks.push_back(note("third"));
  frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third"}));
  // The one entry left is the action queued by "second". It waited although "third", queued before
  // it, ran in the same update, so an action that keeps queuing others cannot hold up a frame.
  EXPECT_EQ(juice().mCallbacks.size(), 1u);
  frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third", "queued by second"}));
  frames(3);
  EXPECT_EQ(ran.size(), 4u) << "nothing runs twice";
  EXPECT_TRUE(juice().mCallbacks.empty());
}

TEST_F(JuiceCore, DelayCountsScaledGameTime) {
  juice().Delay(2, note("delayed"));
  // Two seconds are 120 frames. Checking at 119 and again at 121 leaves a frame of slack for
  // rounding in the summed time.
  frames(119);
  EXPECT_TRUE(ran.empty());
  frames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"delayed"});

  juice().Delay(0.5f, note("frozen"));
  app().setTimeScale(0);
  // Far more frames than the half second needs, so a delay counting real time would have fired.
  // After the scale is restored, 31 frames cover the full 0.5 seconds.
  frames(120);
  EXPECT_EQ(ran.size(), 1u) << "time does not move at time scale 0";
  app().setTimeScale(1);
  frames(31);
  EXPECT_EQ(ran.back(), "frozen");
}

TEST_F(JuiceCore, AnAbsentActionIsNotRunAndHarmsNothingBesideIt) {
  // Running an absent action would throw inside its routine, which logs an error.
  juice().Delay(1, {});
  juice().NextFrame({});
  juice().Delay(1, note("beside"));
  frames(61);
  EXPECT_EQ(ran, std::vector<std::string>{"beside"});
  EXPECT_TRUE(logs("error").empty());
}

TEST_F(JuiceCore, DelayDropsTheActionOfADestroyedCallerAndSaysSoWhenDebugging) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "quiet");
    juice().debug = debug;
    // Drops the log of the previous round so that each one compares only its own warnings.
    events_.entries.clear();
    engine::GameObject& caller = app().activeScene().create("Caller");
    juice().Delay(2, note("dropped"), &caller);
    // The caller is still alive halfway through and goes before the two seconds are up, so its
    // state has to be checked when the delay ends, not just at the call.
    frames(60);
    caller.destroy();
    frames(61);
    EXPECT_TRUE(ran.empty());
    const std::vector<std::string> expected{
        "Passed a caller (Caller), and the caller has since been destroyed. Not invoking "
        "callback!"};
    EXPECT_EQ(logs("warning"), debug ? expected : std::vector<std::string>{});
  }
  engine::GameObject& alive = app().activeScene().create("alive");
  // A component can be the caller as well as a game object. The delay of 0.1 seconds is 6 frames,
  // and 7 are run.
  juice().Delay(0.1f, note("kept"), &alive.transform());
  frames(7);
  EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

/// Calls `onUpdate` from its per-frame update, so that a test can act inside a frame.
class Updater : public engine::Component {
 public:
  std::function<void()> onUpdate;
  void update() override {
    if (onUpdate) onUpdate();
  }
};

TEST_F(JuiceCore, NextFrameRunsAtTheEndOfTheFrameItIsCalledInUnlessItsCallerWent) {
  // Turned on so that the empty warning log at the end means something: NextFrame drops the action
  // of a destroyed caller silently even when debugging, where Delay would warn.
  juice().debug = true;
  Updater& updater = app().activeScene().create("updater").addComponent<Updater>();
  engine::GameObject& caller = app().activeScene().create("caller");
  int updates = 0;
  updater.onUpdate = [&] {
    ran.push_back("update " + std::to_string(++updates));
    // Schedules in the first update only; the second one just marks where the next frame begins.
    if (updates != 1) return;
    juice().NextFrame(note("next"));
    juice().NextFrame(note("dropped"), &caller);
    // Destroyed after the call but within the same frame, so the caller was valid when NextFrame
    // received it.
    caller.destroy();
  };
  frames(2);
  // At the end of the frame of the call, not at the next update or later.
  EXPECT_EQ(ran, (std::vector<std::string>{"update 1", "next", "update 2"}));
  EXPECT_TRUE(logs("warning").empty());
}

TEST_F(JuiceCore, AReactivatedSchedulerStartsAfresh) {
  engine::GameObject& scheduler = object("juice");
  engine::GameObject& ball = app().activeScene().create("ball");
  // Leaves three kinds of unfinished work behind: a running move, a running delay and, further
  // down, a queued action.
  juice().MoveTo(&cube(), 1, {10, 0, 0}, false, std::nullopt, note("stale move"));
  juice().Delay(0.5f, note("stale delay"));
  frames(15);
  // The zero-time move places the ball at once and queues its action, which is still waiting when
  // the scheduler is deactivated. The position therefore stays while the action is lost.
  juice().MoveTo(&ball.transform(), 0, {1, 0, 0}, false, std::nullopt, note("stale queued"));
  const engine::vec3 stoppedAt = cube().position();
  scheduler.setActive(false);

  // While inactive every operation is refused, with a log line, and registers nothing.
  juice().MoveTo(&ball.transform(), 1, {0, 5, 0}, false, std::nullopt, note("while inactive"));
  EXPECT_EQ(juice().RegisterObject(engine::AnyHandle(&ball.transform()), "Scale"), "");
  juice().Delay(0.1f, note("while inactive"));
  // One warning each for the move, the registration and the delay.
  EXPECT_EQ(logs("warning").size(), 3u);
  frames(10);

  scheduler.setActive(true);
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&cube())));
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&ball.transform())));
  // Longer than the remaining time of the old move and delay, so either would have shown itself if
  // it had survived.
  frames(90);
  EXPECT_TRUE(ran.empty()) << "nothing from before the deactivation runs late";
  EXPECT_EQ(cube().position(), stoppedAt);
  EXPECT_EQ(ball.transform().position(), engine::vec3(1, 0, 0));

  // The same objects take new tweens, which run to their ends.
  juice().MoveTo(&cube(), 0.5f, {-10, 0, 0}, false, std::nullopt, note("cube"));
  juice().MoveTo(&ball.transform(), 0.5f, {0, 5, 0}, false, std::nullopt, note("ball"));
  framesUntil([&] { return ran.size() == 2; });
  // Both moves last equally long, so their actions come in the order in which the moves were
  // started.
  EXPECT_EQ(ran, (std::vector<std::string>{"cube", "ball"}));
  EXPECT_EQ(cube().position(), engine::vec3(-10, 0, 0));
  EXPECT_EQ(ball.transform().position(), engine::vec3(0, 5, 0));
}

TEST_F(JuiceCore, AnActionThatDeactivatesTheSchedulerEndsTheQueueWithIt) {
  engine::GameObject& scheduler = object("juice");
  // Deactivates the scheduler while it is working through its queue. The action behind it must not
  // run in that pass, nor after the reactivation.
  juice().mCallbacks.push_back([&] {
    ran.push_back("deactivates");
    scheduler.setActive(false);
  });
  juice().mCallbacks.push_back(note("after"));
  frames(1);
  scheduler.setActive(true);
  frames(2);
  EXPECT_EQ(ran, std::vector<std::string>{"deactivates"});
}

TEST_F(JuiceCore, InstanceReadsNullOnceTheNewestSchedulerIsGone) {
  // Kept as a reference because Instance will no longer lead to this scheduler.
  Juice& first = juice();
  engine::GameObject& second = app().activeScene().create("juice2");
  second.addComponent<Juice>();
  second.destroy();
  // Not the older one: a scheduler that went with its scene must not be taken for the next.
  EXPECT_EQ(Juice::Instance.get(), nullptr);
  // Being absent from Instance does not stop the older scheduler: called directly, it still moves
  // objects and runs its queue.
  first.MoveTo(&cube(), 0, {1, 0, 0}, false, std::nullopt, note("older still runs"));
  frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"older still runs"});
}

TEST_F(JuiceCore, DestroyingOrDeactivatingTheSchedulerEndsItsTweensWithoutActions) {
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
    // The first round leaves the cube partway, so it goes back to the origin for the x > 0 check
    // to prove movement in this round too.
    cube().setPosition({0, 0, 0});
    juice().MoveTo(&cube(), 1, {10, 0, 0}, false, std::nullopt, note("moved"));
    juice().Delay(0.5f, note("delayed"));
    // A quarter of a second: the one-second move is underway and the delay is not yet due.
    frames(15);
    const engine::vec3 stoppedAt = cube().position();
    EXPECT_GT(stoppedAt.x, 0);
    if (destroy) {
      object("juice").destroy();
    } else {
      object("juice").setActive(false);
    }
    // Two seconds, past the end of both the move and the delay.
    frames(120);
    EXPECT_EQ(cube().position(), stoppedAt) << "no final value is written";
    EXPECT_TRUE(ran.empty());
    if (!destroy) {
      // A fresh scheduler for the second round.
      app().activeScene().create("juice").addComponent<Juice>();
    }
  }
}

}  // namespace
