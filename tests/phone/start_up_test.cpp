// Every frontend starts the game the same way: the desktop and the runner (through the
// runner's session), the web page (the game with the stand-in host, as the page makes it) and
// the phone (the game over the JNI bridge) show the same objects once the first scene opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/bootstrap.h"
#include "app/sim/session.h"
#include "engine/app/app.h"
#include "engine/bridge/jni/desktop_jvm.h"
#include "engine/core/game_object.h"
#include "phone/phone_game.h"

namespace {

/// The names of every live object of the loaded scenes, sorted.
std::vector<std::string> objectsOf(const engine::App& app) {
  std::vector<std::string> names;
  app.forEachObject([&](const engine::GameObject& o) { names.push_back(o.name()); });
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> runnerObjects() {
  const sim::RunConfig config;
  sim::Session session(config, {}, {});
  EXPECT_FALSE(session.open().has_value());
  session.frame();
  return objectsOf(session.app());
}

std::vector<std::string> pageObjects() {
  hoops::LaunchOptions launch;
  launch.settings.host.autoConfirm = false;  // the page waits for the player
  hoops::Game game(launch);
  EXPECT_TRUE(game.open(""));
  game.frame(1.0f / 60);
  return objectsOf(game.app());
}

std::vector<std::string> phoneObjects() {
  JavaVM* vm = engine::desktopJvm({"-Djava.class.path=" HOOPS_HOST_CLASSES, "-Xcheck:jni"});
  EXPECT_NE(vm, nullptr);
  phone::PhoneGame game(vm, {}, phone::Launch{});
  game.frame(1.0f / 60);
  return objectsOf(game.app());
}

TEST(StartUp, TheDesktopRunnerPageAndPhoneCreateTheSameObjects) {
  const std::vector<std::string> runner = runnerObjects();
  EXPECT_TRUE(std::binary_search(runner.begin(), runner.end(), "StorageNotice"));
  EXPECT_TRUE(std::binary_search(runner.begin(), runner.end(), "ADManager"));
  EXPECT_EQ(pageObjects(), runner);
  EXPECT_EQ(phoneObjects(), runner);
}

}  // namespace
