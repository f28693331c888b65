/*
 * Plays the consent panel of the login and splash scenes in a headless app and checks what an
 * answer leaves in the preference store, the event log and the scene. Tests load a scene at once
 * and run frames; where an answer is needed they click a button by name. The last test builds two
 * apps of its own over one data directory, since it checks what one run hands to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"
#include "shell/login_manager.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/temp_dir.h"

namespace shell_test {
namespace {

using Consent = ShellFixture;

float panelScale(ShellFixture& f) { return f.object("firstpanel").transform().localScale().x; }

TEST_F(Consent, AFreshInstallGrowsThePanelInOneSecondEvenAtTimeScaleZero) {
  app().loadSceneNow("login");
  app().setTimeScale(0);
  frames(1);
  EXPECT_TRUE(object("firstpanel").activeSelf());
  EXPECT_FALSE(object("loginbutton").activeSelf());
  EXPECT_FLOAT_EQ(panelScale(*this), shell::LoginManager::kStartScale);

  frames(6);  // 0.1 s: exponential ease-out, half the way already
  EXPECT_NEAR(panelScale(*this), 0.01f + 0.99f * 0.5f, 0.01f);
  // Now 54 frames, or 0.9 s, into the growth: the ease gives 1 - 2^-9, about 0.998, so the scale
  // is just short of 1. Eight more frames pass the one-second mark, where it must be exactly 1.
  frames(48);
  EXPECT_LT(panelScale(*this), 1.0f);
  frames(8);
  EXPECT_EQ(object("firstpanel").transform().localScale(), engine::vec3(1, 1, 1));
  EXPECT_EQ(app().time().time(), 0.0) << "game time stood still all along";
}

TEST_F(Consent, AgreeingStoresTheConsentFlushesAndShowsTheLoginControl) {
  app().loadSceneNow("login");
  seconds(1.2);
  // Drops what loading recorded, so the flush count and the order below belong to the click alone.
  events_.entries.clear();
  click("yes");

  EXPECT_EQ(app().prefs().getInt("Useragree", 0), 1);
  ASSERT_EQ(events_.of("flush").size(), 1u);
  std::vector<std::string> order;
  for (const auto& e : events_.entries) {
    if (e.kind == "pref" || e.kind == "flush") order.push_back(e.kind);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"pref", "flush"})) << "the write is flushed at once";
  EXPECT_FALSE(object("firstpanel").activeSelf());
  EXPECT_TRUE(object("loginbutton").activeSelf());
}

TEST_F(Consent, ADamagedConsentFlagStillCountsAsGivenAndIsNotAskedAgain) {
  app().prefs().setInt("Useragree", 2);
  app().loadSceneNow("login");
  frames(1);
  EXPECT_FALSE(object("firstpanel").activeSelf());
  EXPECT_TRUE(object("loginbutton").activeSelf());
  EXPECT_EQ(app().prefs().getInt("Useragree", 0), 2) << "nothing rewrites it";
  bool warned = false;
  for (const auto& e : events_.of("log")) {
    warned |= e["level"] == "warning" &&
              e["text"].get<std::string>().find("Useragree") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

class Refusal : public ShellFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(Refusal, QuitsAndStoresNothing) {
  app().loadSceneNow(GetParam());
  seconds(1.2);
  click("no");
  EXPECT_TRUE(app().quitRequested());
  // hasKey tells an absent flag from a stored 0, which getInt with a default of 0 would not.
  EXPECT_FALSE(app().prefs().hasKey("Useragree"));
  EXPECT_TRUE(events_.of("flush").empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, Refusal, ::testing::Values("splash", "login"));

TEST_F(Consent, TheConsentIsOnDiskRightAfterThePressAndSkipsThePanelNextRun) {
  testing_support::TempDir dir;
  {
    // The enclosing block destroys this app before the second one opens the same directory.
    engine::App first(engine::AppOptions{dir.path()});
    registerScenes(first);
    first.loadSceneNow("login");
    first.frame(1.0f / 60);
    // The fixture's click() acts on the fixture's own app, so the handler is called directly here.
    first.activeScene().find("LoginManager")->getComponent<shell::LoginManager>()->yes();
    // Another reader of the same file sees it before the frame ends or the app goes.
    const engine::PreferenceStore reader(dir / "prefs.sqlite");
    EXPECT_EQ(reader.getInt("Useragree", 0), 1);
  }
  engine::App second(engine::AppOptions{dir.path()});
  registerScenes(second);
  second.loadSceneNow("login");
  second.frame(1.0f / 60);
  const auto* manager =
      second.activeScene().find("LoginManager")->getComponent<shell::LoginManager>();
  EXPECT_EQ(manager->useragree, 1);
  EXPECT_FALSE(manager->firstpanel->activeSelf());
  EXPECT_TRUE(manager->loginbutton->activeSelf());
}

}  // namespace
}  // namespace shell_test
