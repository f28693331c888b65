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

/// The Android route of the SDK (VeloraSDK documents the requests): calls the host activity's
/// methods through the engine's Java bridge. Its activity handle is read once per installed
/// bridge, when the instance is first used through it.
class VeloraEngineSupportAndroid {
 public:
  /// The route through the installed bridge, created (and the host activity read) on its
  /// first use.
  static VeloraEngineSupportAndroid& getInstance();

  // The requests of VeloraSDK, which documents them: each calls its host method on the activity
  // with its arguments in order.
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

 private:
  VeloraEngineSupportAndroid();
  void call(std::string_view method, std::initializer_list<engine::JavaArg> args);

  engine::JavaObjectHandle ao;
  std::optional<std::string> engineObjectName_;
};

}  // namespace velorasdk
