/*
 * Walks the game's scene changes in a headless app: faded ones after consent and login, and direct
 * ones through background loads and the retry reload. A test acts through clicks, keys or
 * component calls, then runs frames, because a requested change takes effect in a later frame.
 * Host answers are posted as messages addressed to the "ADManager" object, and the recording
 * bridge shows what was asked of the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ad_manager.h"
#include "shell/loading.h"
#include "shell/play.h"
#include "shell/retry_button_events.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using SceneFlow = ShellFixture;

TEST_F(SceneFlow, FromTheStartScreenThroughConsentAndLoginToTheStore) {
  app().loadSceneNow("splash");
  frames(1);
  // An id, not a reference, is kept, so it can be compared after two scene changes even if the
  // object were gone.
  const engine::InstanceId manager = object("ADManager").instanceId();

  click("yes");
  EXPECT_FALSE(app().prefs().hasKey("Useragree")) << "the start screen stores nothing";
  ASSERT_TRUE(runUntilScene("login"));
  EXPECT_TRUE(app().fader().fading()) << "the fader fades back in over the new scene";
  // Outlasts the consent panel's one-second growth, so the next click meets it at full size.
  seconds(1.2);

  click("yes");
  click("loginbutton");
  EXPECT_EQ(hostMethods().back(), "SDK_Login");

  app().hostMessages().post({"ADManager", "loginCb", R"({"code":0,"data":{"vlOpenId":"u1"}})"});
  ASSERT_TRUE(runUntilScene("start"));
  EXPECT_EQ(count("ADManager"), 1) << "the first manager is kept, no second one is made";
  EXPECT_EQ(object("ADManager").instanceId(), manager);
  EXPECT_EQ(ADManager::Instance()->gameObject().instanceId(), manager);
}

TEST_F(SceneFlow, AFailedLoginStaysOnTheLoginScreen) {
  // With consent already stored the panel stays away and the login button can be clicked after one
  // frame.
  app().prefs().setInt("Useragree", 1);
  app().loadSceneNow("login");
  frames(1);
  click("loginbutton");
  app().hostMessages().post({"ADManager", "loginCb", R"({"code":1})"});
  // A scene change takes time, so the check waits long enough for a wrongly started one to show.
  seconds(3);
  EXPECT_EQ(app().activeScene().name(), "login");
  EXPECT_TRUE(object("loginbutton").activeSelf());
}

TEST_F(SceneFlow, EachShellSceneOpensAloneWithItsAdManager) {
  for (const char* scene : {"login", "splash"}) {
    SCOPED_TRACE(scene);
    app().loadSceneNow(scene);
    frames(1);
    EXPECT_EQ(count("ADManager"), 1);
    EXPECT_NE(ADManager::Instance(), nullptr);
  }
}

TEST_F(SceneFlow, KeptObjectsCanBeMadeBeforeAnySceneLoads) {
  engine::GameObject& manager = scenes::createKeptObjects(app().keptScene());
  app().loadSceneNow("start");
  frames(1);
  app().loadSceneNow("login");
  frames(1);
  EXPECT_EQ(count("ADManager"), 1);
  // Comparing addresses proves that this very object survived both loads, not just one of the same
  // name.
  EXPECT_EQ(&object("ADManager"), &manager);
  EXPECT_EQ(hostMethods().front(), "setEngineObjectName");
}

TEST_F(SceneFlow, TheBackKeyAsksTheSdkToExitAndItsAnswerQuits) {
  app().loadSceneNow("login");
  frames(1);
  app().input().back();
  frames(1);
  EXPECT_EQ(hostMethods().back(), "SDK_Exit");
  EXPECT_FALSE(app().quitRequested());
  app().hostMessages().post({"ADManager", "exitCb", R"({"code":0})"});
  frames(1);
  EXPECT_TRUE(app().quitRequested());
}

// The ways into "game" without a fade: background loads and the retry reload.
TEST_F(SceneFlow, PlayLoadsTheGameInTheBackground) {
  app().loadSceneNow("start");
  auto& play = app().activeScene().create("Play").addComponent<shell::Play>();
  play.playgame();
  // playgame() returns with the old scene still active; the swap happens in the next frame.
  EXPECT_EQ(app().activeScene().name(), "start");
  frames(1);
  EXPECT_EQ(app().activeScene().name(), "game");
}

TEST_F(SceneFlow, LoadingStaysUntilTheGameSceneReplacesIt) {
  app().registerScene("loading",
                      [](engine::Scene& s) { s.create("Loading").addComponent<shell::Loading>(); });
  app().loadSceneNow("loading");
  // The component starts its load during this frame, so "loading" is still active after it and
  // "game" follows one frame later.
  frames(1);
  EXPECT_EQ(app().activeScene().name(), "loading");
  frames(1);
  EXPECT_EQ(app().activeScene().name(), "game");
  EXPECT_TRUE(logs("error").empty());
}

TEST_F(SceneFlow, RetryReloadsWhicheverSceneIsActive) {
  for (const char* scene : {"start", "game"}) {
    SCOPED_TRACE(scene);
    app().loadSceneNow(scene);
    const std::string marker = std::string(scene) + "Marker";
    const engine::InstanceId before = object(marker).instanceId();
    app().activeScene().create("retry").addComponent<shell::RetryButtonEvents>().playgame();
    frames(1);
    EXPECT_EQ(app().activeScene().name(), scene);
    EXPECT_NE(object(marker).instanceId(), before) << "the scene was built afresh";
    EXPECT_EQ(app().activeScene().index(), app().sceneIndex(scene));
  }
}

}  // namespace
}  // namespace shell_test
