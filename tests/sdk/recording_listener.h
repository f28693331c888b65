/*
 * Turns each SDK answer into a pair of callback name and message, appended to one list that all
 * the overrides share. A test can therefore check which callbacks ran, with what text and in what
 * order. The message is stored as it came, neither parsed nor filtered, so a repeated answer gives
 * a repeated entry.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sdk/velora_sdk_listener.h"

namespace testing_support {

/// A listener that keeps every answer it receives as (operation, message).
class RecordingListener : public velorasdk::VeloraSDKListener {
 public:
  // Holds copies in order of arrival. Nothing here clears it, so a test reusing one listener sees
  // earlier answers too.
  std::vector<std::pair<std::string, std::string>> received;

  void initCb(const std::string& m) override { received.emplace_back("initCb", m); }
  void loginCb(const std::string& m) override { received.emplace_back("loginCb", m); }
  void logoutCb(const std::string& m) override { received.emplace_back("logoutCb", m); }
  void floatLogoutCb(const std::string& m) override { received.emplace_back("floatLogoutCb", m); }
  void floatAccountChangeCb(const std::string& m) override {
    received.emplace_back("floatAccountChangeCb", m);
  }
  void payCb(const std::string& m) override { received.emplace_back("payCb", m); }
  void serverListCb(const std::string& m) override { received.emplace_back("serverListCb", m); }
  void checkSingleOrderCb(const std::string& m) override {
    received.emplace_back("checkSingleOrderCb", m);
  }
  void exitCb(const std::string& m) override { received.emplace_back("exitCb", m); }
  void showAdCb(const std::string& m) override { received.emplace_back("showAdCb", m); }
  void getChannelIdCb(const std::string& m) override { received.emplace_back("getChannelIdCb", m); }
};

}  // namespace testing_support
