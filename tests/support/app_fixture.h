#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "tests/support/recording_sink.h"

namespace testing_support {

/// A headless app with one scene built by `build`, stepped at exactly 60 frames per second.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<engine::App>();
    app_->events().addSink(&events_);
  }
  void TearDown() override { app_.reset(); }

  /// Registers and loads a scene "test" built by `build`.
  void load(std::function<void(engine::Scene&)> build, std::string name = "test") {
    app_->registerScene(name, std::move(build));
    app_->loadSceneNow(name);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app_->frame(1.0f / 60.0f);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  /// A click as a player makes it: a press at a screen point, the release there a frame later.
  void clickAt(engine::vec2 screen) {
    app_->input().press(screen);
    frames(1);
    app_->input().release(screen);
    frames(1);
  }
  /// A click on the centre of a UI element.
  void click(const engine::GameObject& element) {
    clickAt(engine::ui::canvasToScreen(*app_, element.rectTransform()->canvasRect().center()));
  }

  engine::App& app() { return *app_; }
  RecordingSink events_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace testing_support
