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
  /// Asks the SDK to log the player in; the answer comes as loginCb.
  void login();
  /// Asks the SDK to log the role out (the game never does).
  void logout(const Text& gameUserInfoJson);
  /// Asks the SDK to take a payment of `payMoney`; the answer comes as payCb.
  void pay(const Text& payType, std::int32_t payMoney, const Text& productName,
           const Text& productId, const Text& extra, const Text& gameUserInfoJson);
  /// Asks for the product list; the answer comes as serverListCb.
  void getGameServerList();
  /// Asks about an unfinished order; the answer comes as checkSingleOrderCb.
  void checkSingleOrder();
  /// Reports the logged-in role (its JSON record); not answered.
  void gameRoleLogin(const Text& gameUserInfoJson);
  /// Reports a role event of `type`; not answered.
  void submitExtendData(const Text& type, const Text& gameUserInfoJson);
  /// Asks for an ad of `type` at a game position; the answers come as showAdCb.
  void showAd(const Text& type, const Text& gamepositionsId);
  /// Asks the SDK to exit the application; the answer comes as exitCb.
  void exit(const Text& gameUserInfoJson);
  /// Opens the SDK's more-games page.
  void jumpLeisureSubject();
  /// Asks for the distribution channel id; the answer comes as getChannelIdCb.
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
