#pragma once

#include <cstdint>

#include "sdk/velora_engine_support_android.h"

namespace velorasdk {

/// The facade game code calls, and the one place the SDK's requests are documented: the
/// implementation (VeloraImp) and the Android route (VeloraEngineSupportAndroid) have the same
/// operations with the same meaning. Every request forwards to VeloraImp::Instance() unchanged,
/// which writes one engine-log line and hands it to the Android route; that route calls the host
/// activity's method of the same request and returns at once. Answers come back later, on the
/// main thread, to the registered listener's callback named below. A missing text crosses to the
/// host as a null string.
class VeloraSDK {
 public:
  /// The single facade, created on first call.
  static VeloraSDK& getInstance();

  /// Registers `listener`'s scene object as the receiver of the host's answers, by its name
  /// (`setEngineObjectName`); a later call replaces it. A null listener or a missing host
  /// activity is logged as an error and nothing is sent.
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

 private:
  VeloraSDK() = default;
  static VeloraSDK* _instance;
};

}  // namespace velorasdk
