#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/java_bridge.h"
#include "tests/sdk/recording_bridge.h"
#include "tests/support/app_fixture.h"

namespace testing_support {

/// A headless app with a Java bridge of the test's choice, answering into the app's queue.
/// The SDK's Android route reads its host activity afresh through every bridge installed.
class BridgeFixture : public AppFixture {
 protected:
  void TearDown() override {
    // The bridge goes first: it must not outlive the queue it answers into.
    engine::setJavaBridge(nullptr);
    AppFixture::TearDown();
  }

  template <class Bridge>
  Bridge& installBridge(std::unique_ptr<Bridge> bridge) {
    Bridge& ref = *bridge;
    ref.connect(&app().hostMessages());
    engine::setJavaBridge(std::move(bridge));
    return ref;
  }

  /// The texts of the log lines of `level` so far, in order.
  std::vector<std::string> logs(const std::string& level) const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("log")) {
      if (e["level"] == level) out.push_back(e["text"]);
    }
    return out;
  }
};

/// BridgeFixture with a RecordingBridge whose activity is present.
class SdkFixture : public BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    bridge_ = &installBridge(std::make_unique<RecordingBridge>());
  }
  void useBridgeWithoutActivity() {
    bridge_ = &installBridge(std::make_unique<RecordingBridge>(/*hasActivity=*/false));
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
