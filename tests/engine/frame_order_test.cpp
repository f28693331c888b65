/*
 * Pins the order of a frame's phases by letting a component write its hooks to one global log and
 * comparing the log with an expected list. Its start hook also launches three routines and a
 * delayed call, whose entries show where each kind of wait resumes. The log outlives scenes and
 * tests, so it has to be cleared before each stretch that is measured. A second test counts
 * entries to show that physics follows scaled time while frames do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;

std::vector<std::string> gLog;

/// Records every hook and the resumption of one routine per wait kind.
class Recorder : public engine::Component {
 public:
  void awake() override { gLog.push_back("awake"); }
  void onEnable() override { gLog.push_back("onEnable"); }
  void start() override {
    gLog.push_back("start");
    startRoutine(waitFor<engine::NextPhysicsStep>("physics-routine"));
    startRoutine(waitFor<engine::NextFrame>("frame-routine"));
    startRoutine(waitFor<engine::EndOfFrame>("end-routine"));
    // Even with no delay the call does not run inside start: its entry comes after update in the
    // same frame.
    invoke("delayed", 0.0f);
  }
  void fixedUpdate() override { gLog.push_back("fixedUpdate"); }
  void update() override { gLog.push_back("update"); }
  void lateUpdate() override { gLog.push_back("lateUpdate"); }
  void onDisable() override { gLog.push_back("onDisable"); }
  void onDestroy() override { gLog.push_back("onDestroy"); }
  void delayed() { gLog.push_back("delayed"); }

  // Lets invoke find the member function by its name. The table is static, so it is built once and
  // shared by all instances.
  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table{HOOPS_OP(Recorder, delayed)};
    return table;
  }

 private:
  // The name is taken by value so that it is stored in the coroutine and still exists after the
  // wait; a reference to the caller's temporary would dangle.
  template <class Wait>
  engine::Routine waitFor(std::string name) {
    co_await Wait{};
    gLog.push_back(name);
  }
};

TEST_F(AppFixture, OneFrameRunsItsPhasesInOrder) {
  gLog.clear();
  load([](engine::Scene& s) { s.create("r").addComponent<Recorder>(); });
  EXPECT_EQ(gLog, (std::vector<std::string>{"awake", "onEnable"}))
      << "creation hooks run when the scene is built, before any first frame";
  app().setRenderHook([] { gLog.push_back("render"); });

  gLog.clear();
  frames(1);  // t = 1/60: no physics step is due yet
  EXPECT_EQ(gLog, (std::vector<std::string>{"start", "update", "delayed", "lateUpdate", "render",
                                            "end-routine"}));

  gLog.clear();
  // Only the step at 0.02 s is due, since the next falls at 0.04 s and the clock is at 0.033 s.
  // The end-of-frame routine is absent because it finished in the first frame.
  frames(1);  // t = 2/60 > 0.02: one physics step
  EXPECT_EQ(gLog, (std::vector<std::string>{"fixedUpdate", "physics-routine", "update",
                                            "frame-routine", "lateUpdate", "render"}));

  gLog.clear();
  app().activeScene().find("r")->destroy();
  // Both hooks run inside destroy itself, before another frame starts.
  EXPECT_EQ(gLog, (std::vector<std::string>{"onDisable", "onDestroy"}));
  gLog.clear();
  frames(2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"render", "render"})) << "no hook after destroy";
}

TEST_F(AppFixture, PhysicsStepsFollowScaledGameTime) {
  gLog.clear();
  load([](engine::Scene& s) { s.create("r").addComponent<Recorder>(); });
  seconds(1.0);
  auto steps = std::count(gLog.begin(), gLog.end(), "fixedUpdate");
  // One second holds 1 / 0.02 = 50 steps; at half speed only 0.5 s of game time passes, which
  // gives 25.
  EXPECT_EQ(steps, 50);
  gLog.clear();
  app().setTimeScale(0.5f);
  seconds(1.0);
  steps = std::count(gLog.begin(), gLog.end(), "fixedUpdate");
  EXPECT_EQ(steps, 25);
  app().setTimeScale(0.0f);
  gLog.clear();
  seconds(1.0);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "fixedUpdate"), 0);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "update"), 60) << "frames still run at scale 0";
  ASSERT_EQ(events_.of("timescale").size(), 2u);
  EXPECT_EQ(events_.of("timescale")[0]["value"], 0.5);
}

}  // namespace
