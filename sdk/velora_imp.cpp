#include "sdk/velora_imp.h"

#include <string>

#include "engine/events/log.h"

namespace velorasdk {
namespace {

// A missing text is written as nothing in a log line.
std::string part(const Text& text) { return text.value_or(std::string()); }

VeloraEngineSupportAndroid& android() { return VeloraEngineSupportAndroid::getInstance(); }

}  // namespace

VeloraImp* VeloraImp::_instance = nullptr;

VeloraImp& VeloraImp::Instance() {
  if (!_instance) _instance = new VeloraImp();
  return *_instance;
}

void VeloraImp::setListener(VeloraSDKListener* listener) { android().setListener(listener); }

void VeloraImp::login() {
  engine::log::info("VeloraImp - login");
  android().login();
}

void VeloraImp::logout(const Text& gameUserInfoJson) {
  engine::log::info("VeloraImp - logout(): gameUserInfoJson=" + part(gameUserInfoJson));
  android().logout(gameUserInfoJson);
}

void VeloraImp::pay(const Text& payType, std::int32_t payMoney, const Text& productName,
                    const Text& productId, const Text& extra, const Text& gameUserInfoJson) {
  engine::log::info("VeloraImp - Pay(): payType=" + part(payType) +
                    ",payMoney=" + std::to_string(payMoney) + ",productName=" + part(productName) +
                    ",productId=" + part(productId) + ",extra=" + part(extra) +
                    ",gameUserInfoJson=" + part(gameUserInfoJson));
  android().pay(payType, payMoney, productName, productId, extra, gameUserInfoJson);
}

void VeloraImp::getGameServerList() {
  engine::log::info("VeloraImp - GetGameServerList()");
  android().getGameServerList();
}

void VeloraImp::checkSingleOrder() {
  engine::log::info("VeloraImp - CheckSingleOrder()");
  android().checkSingleOrder();
}

void VeloraImp::gameRoleLogin(const Text& gameUserInfoJson) {
  engine::log::info("VeloraImp - GameRoleLogin(): gameUserInfoJson=" + part(gameUserInfoJson));
  android().gameRoleLogin(gameUserInfoJson);
}

void VeloraImp::submitExtendData(const Text& type, const Text& gameUserInfoJson) {
  engine::log::info("VeloraImp - SubmitExtendData(): type=" + part(type) +
                    ",gameUserInfoJson=" + part(gameUserInfoJson));
  android().submitExtendData(type, gameUserInfoJson);
}

void VeloraImp::showAd(const Text& type, const Text& gamepositionsId) {
  engine::log::info("VeloraImp - ShowAd(): type=" + part(type) +
                    ",gamepositionsId=" + part(gamepositionsId));
  android().showAd(type, gamepositionsId);
}

// No request line for exit: the request lines are a fixed list agreed with the host side, and
// exit is not on it. The back key sends it from any screen, so a line per press would only
// repeat the `host` event that the Java bridge writes for every call anyway.
void VeloraImp::exit(const Text& gameUserInfoJson) { android().exit(gameUserInfoJson); }

void VeloraImp::jumpLeisureSubject() {
  engine::log::info("VeloraImp - jumpLeisureSubject(): ");
  android().jumpLeisureSubject();
}

void VeloraImp::getChannelId() {
  engine::log::info("VeloraImp - getChannelId(): ");
  android().getChannelId();
}

void VeloraImp::updateRoleInfo(const GameRoleInfo& /*gameRoleInfo*/) {}

}  // namespace velorasdk
