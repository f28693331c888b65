#pragma once

#include <cstdint>

#include "sdk/velora_engine_support_android.h"

namespace velorasdk {

/// The facade game code calls. Every request forwards to VeloraImp::Instance() unchanged;
/// answers come back later to the registered listener.
class VeloraSDK {
 public:
  /// The single facade, created on first call.
  static VeloraSDK& getInstance();

  /// Registers `listener`'s scene object as the receiver of the host's answers.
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

 private:
  VeloraSDK() = default;
  static VeloraSDK* _instance;
};

}  // namespace velorasdk
