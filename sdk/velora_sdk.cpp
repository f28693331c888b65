/*
 * Gives game code one entry point and passes each request to the implementation with its arguments
 * untouched. The facade keeps no state besides its own instance, so logging and the Java call both
 * happen further down. A listener should be registered before any request that expects an answer,
 * since the message filter drops answers while no name is registered.
 */
#include "sdk/velora_sdk.h"

#include "sdk/velora_imp.h"

namespace velorasdk {

VeloraSDK* VeloraSDK::_instance = nullptr;

VeloraSDK& VeloraSDK::getInstance() {
  // The test takes no lock, so first calls must not run on two threads at once.
  if (!_instance) _instance = new VeloraSDK();
  return *_instance;
}

void VeloraSDK::setListener(VeloraSDKListener* listener) {
  VeloraImp::Instance().setListener(listener);
}
void VeloraSDK::login() { VeloraImp::Instance().login(); }
void VeloraSDK::logout(const Text& gameUserInfoJson) {
  VeloraImp::Instance().logout(gameUserInfoJson);
}
void VeloraSDK::pay(const Text& payType, std::int32_t payMoney, const Text& productName,
                    const Text& productId, const Text& extra, const Text& gameUserInfoJson) {
  VeloraImp::Instance().pay(payType, payMoney, productName, productId, extra, gameUserInfoJson);
}
void VeloraSDK::getGameServerList() { VeloraImp::Instance().getGameServerList(); }
void VeloraSDK::checkSingleOrder() { VeloraImp::Instance().checkSingleOrder(); }
void VeloraSDK::gameRoleLogin(const Text& gameUserInfoJson) {
  VeloraImp::Instance().gameRoleLogin(gameUserInfoJson);
}
void VeloraSDK::submitExtendData(const Text& type, const Text& gameUserInfoJson) {
  VeloraImp::Instance().submitExtendData(type, gameUserInfoJson);
}
void VeloraSDK::showAd(const Text& type, const Text& gamepositionsId) {
  VeloraImp::Instance().showAd(type, gamepositionsId);
}
// Unlike most requests, this one writes no request line in the implementation, and neither does
// setListener.
void VeloraSDK::exit(const Text& gameUserInfoJson) { VeloraImp::Instance().exit(gameUserInfoJson); }
void VeloraSDK::jumpLeisureSubject() { VeloraImp::Instance().jumpLeisureSubject(); }
void VeloraSDK::getChannelId() { VeloraImp::Instance().getChannelId(); }

}  // namespace velorasdk
