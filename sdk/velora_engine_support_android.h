#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bridge/java_bridge.h"

namespace velorasdk {

class VeloraSDKListener;

/// A text argument of an SDK request; absent crosses to Java as a null string.
using Text = std::optional<std::string>;

/// The Android route of the SDK: calls the host activity's methods through the engine's Java
/// bridge. Its activity handle is read once, when the instance is first used.
class VeloraEngineSupportAndroid {
 public:
  /// The single bridge, created (and the host activity read) on first use.
  static VeloraEngineSupportAndroid& getInstance();

  /// Tells the host the listener's scene object name (`setEngineObjectName`); logs the
  /// registration errors and sends nothing on a null listener or without a host activity.
  void setListener(VeloraSDKListener* listener);
  void login();
  void logout(const Text& gameUserInfoJson);
  void pay(const Text& payType, std::int32_t payMoney, const Text& productName,
           const Text& productId, const Text& extra, const Text& gameUserInfoJson);
  void getGameServerList();
  void checkSingleOrder();
  void gameRoleLogin(const Text& gameUserInfoJson);
  void submitExtendData(const Text& type, const Text& gameUserInfoJson);
  void showAd(const Text& type, const Text& gamepositionsId);
  void exit(const Text& gameUserInfoJson);
  void jumpLeisureSubject();
  void getChannelId();

  /// The name last sent to the host with `setEngineObjectName`; absent before that.
  const std::optional<std::string>& engineObjectName() const { return engineObjectName_; }

  /// Test-only: forgets the instance, so that the next use reads the activity again from the
  /// bridge installed then.
  static void resetForTests();

 private:
  VeloraEngineSupportAndroid();
  void call(std::string_view method, std::initializer_list<engine::JavaArg> args);

  static VeloraEngineSupportAndroid* instance;
  engine::JavaObjectHandle ao;
  std::optional<std::string> engineObjectName_;
};

}  // namespace velorasdk
