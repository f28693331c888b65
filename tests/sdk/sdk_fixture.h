#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/java_bridge.h"
#include "sdk/velora_engine_support_android.h"
#include "tests/sdk/recording_bridge.h"
#include "tests/support/app_fixture.h"

namespace testing_support {

/// A headless app whose SDK talks to a RecordingBridge; the SDK's bridge singleton starts
/// afresh in every test.
class SdkFixture : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    installBridge(std::make_unique<RecordingBridge>());
  }
  void TearDown() override {
    engine::setJavaBridge(nullptr);
    velorasdk::VeloraEngineSupportAndroid::resetForTests();
    AppFixture::TearDown();
  }

  /// Replaces the bridge; null leaves none installed.
  void installBridge(std::unique_ptr<RecordingBridge> bridge) {
    bridge_ = bridge.get();
    engine::setJavaBridge(std::move(bridge));
    velorasdk::VeloraEngineSupportAndroid::resetForTests();
  }

  /// The texts of the log lines of `level` so far, in order.
  std::vector<std::string> logs(const std::string& level) const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("log")) {
      if (e["level"] == level) out.push_back(e["text"]);
    }
    return out;
  }
  /// Host calls by method name, in order.
  std::vector<std::string> hostMethods() const {
    std::vector<std::string> out;
    for (const auto& c : bridge_->calls) out.push_back(c.method);
    return out;
  }

  RecordingBridge* bridge_ = nullptr;
};

}  // namespace testing_support
