/*
 * Checks when routines and delayed calls run and what ends them. A component notes its progress in
 * a list, and the tests compare that list after a known number of frames. Deactivating an object
 * ends its routines but not its delayed calls, while leaving the scene ends both unless the object
 * is kept across loads. The fixture runs one frame before each test, which matters wherever a
 * frame number is expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;

/// Runs the routine it is given and notes how far it got.
class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;
  int calls = 0;

  engine::Routine timed(float seconds) {
    steps.push_back("begin");
    co_await engine::WaitSeconds{seconds};
    steps.push_back("after " + std::to_string(app().time().frameCount()));
  }
  engine::Routine until(const bool& flag) {
    // The condition holds a reference to the caller's flag, so the flag must live until the
    // routine has finished or ended.
    co_await engine::WaitUntil{[&flag] { return flag; }};
    steps.push_back("condition");
  }
  /// Records into `log`, which outlives the component it destroys.
  engine::Routine selfDestructing(std::vector<std::string>& log) {
    co_await engine::NextFrame{};
    // Destroying the owner does not interrupt the code that is running; the routine carries on to
    // its next co_await and is not resumed after that.
    gameObject().destroy();
    log.push_back("still running to the next wait");
    co_await engine::NextFrame{};
    log.push_back("never");
  }
  void count() { ++calls; }
  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table{HOOPS_OP(Runner, count)};
    return table;
  }
};

class RoutineTest : public AppFixture {
 protected:
  Runner& runner() { return *app().find("runner")->getComponent<Runner>(); }
  void SetUp() override {
    AppFixture::SetUp();
    app().registerScene("other", [](engine::Scene& s) { s.create("x"); });
    load([](engine::Scene& s) { s.create("runner").addComponent<Runner>(); });
    frames(1);
  }
};

TEST_F(RoutineTest, StartsInsideTheCallAndWaitsScaledGameTime) {
  runner().startRoutine(runner().timed(0.5f));
  EXPECT_EQ(runner().steps, std::vector<std::string>{"begin"})
      << "runs up to its first wait at once";
  // 29 frames are 0.483 s, just short of the wait; the thirtieth reaches 0.5 s.
  frames(29);
  EXPECT_EQ(runner().steps.size(), 1u);
  frames(1);  // 0.5 s of game time have passed
  // One frame from SetUp plus the thirty run here.
  EXPECT_EQ(runner().steps.back(), "after 31");

  runner().steps.clear();
  app().setTimeScale(0.5f);
  runner().startRoutine(runner().timed(0.5f));
  // Each frame adds 1/120 s of game time at half speed, so 59 frames make 0.492 s and the sixtieth
  // completes the wait.
  frames(59);
  EXPECT_EQ(runner().steps.size(), 1u) << "half speed: 0.5 s of game time takes a second";
  frames(1);
  EXPECT_EQ(runner().steps.size(), 2u);

  runner().steps.clear();
  app().setTimeScale(0.0f);
  runner().startRoutine(runner().timed(0.1f));
  frames(600);
  EXPECT_EQ(runner().steps.size(), 1u) << "frozen time never wakes a timed wait";
}

TEST_F(RoutineTest, WaitUntilPollsEachFrame) {
  bool flag = false;
  runner().startRoutine(runner().until(flag));
  frames(10);
  EXPECT_TRUE(runner().steps.empty());
  flag = true;
  frames(1);
  EXPECT_EQ(runner().steps, std::vector<std::string>{"condition"});
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButNotDelayedCalls) {
  runner().startRoutine(runner().timed(0.2f));
  runner().invoke("count", 0.2f);
  app().find("runner")->setActive(false);
  // find does not see inactive objects, so runner() would dereference null here. The scene's own
  // list still holds the object, and it is the only one.
  auto* r = app().activeScene().objects().front()->getComponent<Runner>();
  frames(30);
  EXPECT_EQ(r->steps, std::vector<std::string>{"begin"});
  EXPECT_EQ(r->calls, 1) << "a delayed call survives deactivation";
  r->gameObject().setActive(true);
  // Another half second, far more than the 0.2 s wait, would show the routine if reactivation had
  // revived it.
  frames(30);
  EXPECT_EQ(r->steps.size(), 1u) << "an ended routine does not come back with the object";
}

TEST_F(RoutineTest, DestroyInsideOwnRoutineEndsItAtItsNextWait) {
  std::vector<std::string> log;
  runner().startRoutine(runner().selfDestructing(log));
  // The first frame resumes and destroys, and the others would resume the routine again if it were
  // still scheduled.
  frames(3);
  EXPECT_EQ(log, std::vector<std::string>{"still running to the next wait"});
  EXPECT_TRUE(app().activeScene().objects().empty());
}

TEST_F(RoutineTest, LeavingTheSceneEndsRoutinesAndDelayedCallsButKeepsKeptObjects) {
  auto& keeper = app().activeScene().create("keeper");
  keeper.keepAcrossLoads();
  // This reference may be used after the load because its object is kept; the scene's own runner
  // is followed through a handle, as it will be gone.
  auto& kept = keeper.addComponent<Runner>();
  kept.invoke("count", 0.5f);
  runner().invoke("count", 0.5f);
  engine::Handle<Runner> gone(&runner());
  runner().startRoutine(runner().timed(0.5f));

  app().loadScene("other");
  // The new scene is in place once this frame has run.
  frames(1);
  EXPECT_FALSE(gone);
  ASSERT_NE(app().find("keeper"), nullptr);
  ASSERT_NE(app().find("x"), nullptr);
  seconds(1);
  // The delay started in the old scene carries on through the load and fires once.
  EXPECT_EQ(kept.calls, 1);
  // The first event belongs to the scene loaded in SetUp, the second to this change.
  ASSERT_EQ(events_.of("scene").size(), 2u);
  EXPECT_EQ(events_.of("scene")[1]["name"], "other");
}

TEST_F(RoutineTest, UnknownOperationNamesAreLoggedAndIgnored) {
  runner().invoke("nosuch", 0.1f);
  EXPECT_FALSE(app().find("runner")->sendMessage("alsonot"));
  auto logs = events_.of("log");
  // One error for invoke and one for sendMessage, which also reports failure through its return
  // value.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0]["level"], "error");
  EXPECT_NE(logs[0]["text"].get<std::string>().find("nosuch"), std::string::npos);
}

}  // namespace
