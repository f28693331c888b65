/*
 * Carries SDK requests to the host activity through the engine's Java bridge. The constructor
 * reads the activity handle, and each request then goes through call(), which fetches the bridge
 * anew and passes the method name and arguments on. setListener also records the registered object
 * name, which the message filter compares with the address of every incoming message.
 */
#include "sdk/velora_engine_support_android.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "sdk/velora_sdk_listener.h"

namespace velorasdk {

VeloraEngineSupportAndroid::VeloraEngineSupportAndroid() {
  engine::JavaBridge* bridge = engine::javaBridge();
  // Without a bridge or the player class the handle stays null; setListener tests for that before
  // it sends anything.
  if (!bridge) return;
  const engine::JavaPlayer& player = bridge->player();
  if (const engine::JavaClassHandle cls = bridge->findClass(player.playerClass)) {
    ao = bridge->getStaticObjectField(cls, player.activityField, player.activitySignature);
  }
}

// The braced list fixes both the order and the types of what crosses to Java, so it has to agree
// with the host method's parameters.
void VeloraEngineSupportAndroid::call(std::string_view method,
                                      std::initializer_list<engine::JavaArg> args) {
  engine::JavaBridge* bridge = engine::javaBridge();
  if (!bridge) {
    engine::log::error("host call " + std::string(method) + " dropped: no Java bridge installed");
    return;
  }
  const std::vector<engine::JavaArg> list(args);
  bridge->callVoid(ao, method, list);
}

void VeloraEngineSupportAndroid::setListener(VeloraSDKListener* listener) {
  if (!listener) {
    engine::log::error("set VeloraSDKListener error, listener is null");
    return;
  }
  engine::log::info("gameObject is " + listener->gameObject().name());
  const std::string name = listener->gameObject().name();
  // Returning here, as for a null listener, leaves the previously recorded name in force.
  if (!ao) {
    engine::log::error("setListener error, current activity is null");
    return;
  }
  call("setEngineObjectName", {Text(name)});
  // Answers are accepted only for this name. It belongs to the instance, so after a new bridge has
  // brought a new instance it is absent until setListener is called again.
  engineObjectName_ = name;
}

void VeloraEngineSupportAndroid::login() { call("SDK_Login", {Text("DEFAULT")}); }

void VeloraEngineSupportAndroid::logout(const Text& gameUserInfoJson) {
  call("SDK_Logout", {gameUserInfoJson});
}

void VeloraEngineSupportAndroid::pay(const Text& payType, std::int32_t payMoney,
                                     const Text& productName, const Text& productId,
                                     const Text& extra, const Text& gameUserInfoJson) {
  // The amount crosses as a 32-bit integer in second place, and the other five arguments as texts
  // that may be null.
  call("SDK_Pay", {payType, payMoney, productName, productId, extra, gameUserInfoJson});
}

void VeloraEngineSupportAndroid::getGameServerList() { call("getGameServerList", {}); }

void VeloraEngineSupportAndroid::checkSingleOrder() { call("checkSingleOrder", {}); }

void VeloraEngineSupportAndroid::gameRoleLogin(const Text& gameUserInfoJson) {
  call("SDK_GameRoleLogin", {gameUserInfoJson});
}

void VeloraEngineSupportAndroid::submitExtendData(const Text& type, const Text& gameUserInfoJson) {
  call("SDK_SubmitExtendData", {type, gameUserInfoJson});
}

void VeloraEngineSupportAndroid::showAd(const Text& type, const Text& gamepositionsId) {
  call("showAd", {type, gamepositionsId});
}

void VeloraEngineSupportAndroid::exit(const Text& gameUserInfoJson) {
  call("SDK_Exit", {gameUserInfoJson});
}

void VeloraEngineSupportAndroid::jumpLeisureSubject() { call("jumpLeisureSubject", {}); }

void VeloraEngineSupportAndroid::getChannelId() { call("getChannelId", {}); }

}  // namespace velorasdk
