#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/app.h"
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

  engine::App& app() { return *app_; }
  RecordingSink events_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace testing_support
