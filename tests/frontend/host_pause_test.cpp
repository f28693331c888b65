// The stand-in host's rewarded video over the game in the window: the game stands still behind
// it while the video counts down on the host's own clock, and its answers arrive once the
// game runs again.
#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "app/stand_in_screens.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "frontend/desktop/play_session.h"
#include "host/stand_in_host.h"
#include "tests/frontend/picture_probe.h"
#include "tests/support/recording_sink.h"
#include "tests/support/temp_dir.h"

namespace frontend {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(HostPause, AVideoCountsDownWhileTheGameBehindItStandsStill) {
  const auto desktop = probe::offscreenDesktop(270, 480);
  ASSERT_NE(desktop, nullptr);
  testing_support::TempDir dir;
  hoops::LaunchOptions launch;
  launch.dataDir = dir.path();
  // Short enough to sit through: at 60 steps a second the video takes 60 steps.
  launch.settings.host.videoSeconds = 1;
  hoops::Game game(launch);
  engine::App& app = game.app();
  testing_support::RecordingSink events;
  app.events().addSink(&events);
  ASSERT_TRUE(game.open("game"));

  hoops::StandInScreens screens(game.host(), app);
  DesktopRun run;
  run.app = &app;
  run.host = &screens;
  run.frame = [&](float dt) {
    // The host's turn comes before the game's within a step, so what it hands over is there for
    // that same frame.
    screens.beforeFrame(dt);
    app.frame(dt);
  };
  PlaySession session(*desktop, run);
  // Half a second of play lets the scene start and its first messages arrive before anything is
  // measured.
  for (int i = 0; i < 30; ++i) session.step(kFrame);

  events.entries.clear();  // the channel id's answer of the first frames
  ASSERT_TRUE(app.find("ADManager")->sendMessage("showAD", "pos_2"));
  ASSERT_EQ(screens.screen().kind, HostScreenKind::Video);
  const double gameTime = app.time().time();
  const std::int64_t frames = app.time().frameCount();
  int heldSteps = 0;
  float lastLeft = screens.screen().secondsLeft;
  // The limit of 120, twice the expected length, ends the loop if the video never closes; the
  // count below then fails.
  while (screens.screen().kind == HostScreenKind::Video && heldSteps < 120) {
    session.step(kFrame);
    ++heldSteps;
    // The step may just have closed the video, and then there is no countdown left to compare.
    if (screens.screen().kind == HostScreenKind::Video) {
      EXPECT_LT(screens.screen().secondsLeft, lastLeft) << "the countdown runs";
      lastLeft = screens.screen().secondsLeft;
    }
    EXPECT_TRUE(session.paused());
  }
  EXPECT_EQ(heldSteps, 60) << "one second of video at 60 steps a second";
  // Exact equality on purpose: a paused step must add nothing at all, not even a rounding error.
  EXPECT_EQ(app.time().time(), gameTime) << "the game stood still behind the video";
  EXPECT_EQ(app.time().frameCount(), frames);
  EXPECT_TRUE(events.of("message").empty()) << "no answer reached the paused game";

  // The first step after the video runs the game again and delivers both answers, in order. The
  // clock moves by one frame, not by the second that passed meanwhile.
  session.step(kFrame);
  EXPECT_FALSE(session.paused());
  std::vector<std::string> answers;
  for (const auto& m : events.of("message")) answers.push_back(m["text"]);
  EXPECT_EQ(answers, (std::vector<std::string>{"{\"code\":0}", "{\"code\":3}"}));
  EXPECT_NEAR(app.time().time() - gameTime, kFrame, 1e-6) << "it resumes where it was";
}

}  // namespace
}  // namespace frontend
