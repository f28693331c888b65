#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "scenes/login_scene.h"
#include "scenes/splash_scene.h"
#include "shell/links.h"
#include "tests/sdk/sdk_fixture.h"

namespace shell_test {

/// A headless app with the shell's scenes registered as the game registers them ("splash" first),
/// stand-ins for "start" and "game", and an SDK that records its host calls. Link settings are
/// back at their defaults in every test.
class ShellFixture : public testing_support::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    shell::setLinkSettings({});
    registerScenes(app());
  }
  void TearDown() override {
    shell::setLinkSettings({});
    SdkFixture::TearDown();
  }

  static void registerScenes(engine::App& a) {
    a.registerScene("splash", scenes::buildSplashScene);
    a.registerScene("login", scenes::buildLoginScene);
    a.registerScene("start", [](engine::Scene& s) { s.create("startMarker"); });
    a.registerScene("game", [](engine::Scene& s) { s.create("gameMarker"); });
  }

 public:
  /// The live object called `name` in the loaded scenes, active or not; fails the test if none.
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* found = nullptr;
    app().forEachObject([&](engine::GameObject& o) {
      if (!found && o.name() == name) found = &o;
    });
    if (!found) {
      ADD_FAILURE() << "no object " << name;
      return app().keptScene().create("missing");
    }
    return *found;
  }
  /// Live objects called `name` in the loaded scenes.
  int count(const std::string& name) {
    int n = 0;
    app().forEachObject([&](engine::GameObject& o) { n += o.name() == name ? 1 : 0; });
    return n;
  }

 protected:
  /// A click (press, then release a frame later) on the centre of a UI element.
  void click(const std::string& name) { AppFixture::click(object(name)); }

  /// Runs frames until the active scene is `name` or `limit` frames have passed.
  bool runUntilScene(const std::string& name, int limit = 240) {
    for (int i = 0; i < limit && app().activeScene().name() != name; ++i) frames(1);
    return app().activeScene().name() == name;
  }

  /// The addresses opened, in order.
  std::vector<std::string> links() const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("link")) out.push_back(e["url"]);
    return out;
  }
};

}  // namespace shell_test
