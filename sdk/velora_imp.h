#pragma once

#include <cstdint>

#include "sdk/game_role_info.h"
#include "sdk/velora_engine_support_android.h"

namespace velorasdk {

/// The implementation behind the facade (VeloraSDK documents the requests): one engine-log line
/// per request, then the Android route (the only one there is).
class VeloraImp {
 public:
  /// The single implementation, created on first use.
  static VeloraImp& Instance();

  // The requests of VeloraSDK, which documents them. Each writes its request line to the
  // engine log, then goes to the Android route; setListener and exit write none.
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
  /// Accepted and ignored: the SDK learns about roles through gameRoleLogin.
  void updateRoleInfo(const GameRoleInfo& gameRoleInfo);

 private:
  VeloraImp() = default;
  static VeloraImp* _instance;
};

}  // namespace velorasdk
