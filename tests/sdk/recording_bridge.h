#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/bridge/java_bridge.h"

namespace testing_support {

/// A Java bridge that records what the SDK asks of it. Its activity is present unless built
/// with `hasActivity` false.
class RecordingBridge : public engine::JavaBridge {
 public:
  struct Call {
    std::string method;
    nlohmann::json args;  ///< texts as strings, absent texts as null, integers as numbers
    std::string signature;
  };

  explicit RecordingBridge(bool hasActivity = true)
      : engine::JavaBridge(engine::JavaPlayer{}), hasActivity_(hasActivity) {}

  engine::JavaClassHandle findClass(std::string_view name) override {
    classLookups.emplace_back(name);
    return engine::JavaClassHandle{7};
  }
  engine::JavaObjectHandle getStaticObjectField(engine::JavaClassHandle cls, std::string_view name,
                                                std::string_view signature) override {
    fieldReads.push_back(std::to_string(cls.id) + " " + std::string(name) + " " +
                         std::string(signature));
    return engine::JavaObjectHandle{hasActivity_ ? 9u : 0u};
  }

  std::vector<std::string> classLookups;
  std::vector<std::string> fieldReads;
  std::vector<Call> calls;

 protected:
  void invokeVoid(engine::JavaObjectHandle, std::string_view method,
                  std::span<const engine::JavaArg> args) override {
    calls.push_back({std::string(method), toJson(args), signatureOf(args)});
  }

 private:
  bool hasActivity_;
};

}  // namespace testing_support
