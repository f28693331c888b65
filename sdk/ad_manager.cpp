/*
 * Passes the game's requests to the SDK and turns the JSON answers into game effects. Registering
 * as the listener in awake is what makes the answers arrive here, so it comes before the first
 * request in start. An answer is read step by step through a MessageReader, and a step that yields
 * nothing ends the callback. Two pieces of state link separate calls: the role text from a login
 * is handed over again on exit, and the reward flag carries an earned video over to the answer
 * that grants it.
 */
#include "sdk/ad_manager.h"

#include <cmath>
#include <cstdint>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "progress/player_record.h"
#include "sdk/sdk_message.h"
#include "sdk/velora_sdk.h"

using velorasdk::MessageReader;
using velorasdk::VeloraSDK;
using Kind = velorasdk::MessageReader::Kind;

// A handle rather than a plain pointer, so awake can tell whether the earlier manager is still
// alive and let a new one take its place if not.
engine::Handle<ADManager> ADManager::instance_;

const engine::OperationTable& ADManager::operations() const {
  // The requests are listed here and the answers come in through listenerOperations(). A new
  // request needs its own entry before a button or message can call it by name. The static table
  // is built once, on first use.
  static const engine::OperationTable table{{
                                                HOOPS_OP(ADManager, login),
                                                HOOPS_OP(ADManager, logout),
                                                HOOPS_OP_TEXT(ADManager, showAD),
                                                HOOPS_OP(ADManager, moregames),
                                            },
                                            &listenerOperations()};
  return table;
}

void ADManager::login() { VeloraSDK::getInstance().login(); }

// roleInfoJson holds nothing until a login has succeeded, so an exit before that is requested
// without a role.
void ADManager::logout() { VeloraSDK::getInstance().exit(roleInfoJson); }

void ADManager::showAD(const std::string& posstring) {
  VeloraSDK::getInstance().showAd("rewardAD", posstring);
}

void ADManager::moregames() { VeloraSDK::getInstance().jumpLeisureSubject(); }

void ADManager::awake() {
  if (!instance_) {
    instance_ = this;
    gameObject().keepAcrossLoads();
  }
  // Runs for a manager that did not become Instance too: the test above decides who is kept across
  // loads, not who listens.
  VeloraSDK::getInstance().setListener(this);
}

void ADManager::start() { VeloraSDK::getInstance().getChannelId(); }

void ADManager::update() {
  if (app().input().backPressed()) logout();
}

void ADManager::initCb(const std::string& /*message*/) {}
void ADManager::logoutCb(const std::string& /*message*/) {}
void ADManager::floatLogoutCb(const std::string& /*message*/) {}
void ADManager::floatAccountChangeCb(const std::string& /*message*/) {}
void ADManager::payCb(const std::string& /*message*/) {}
void ADManager::checkSingleOrderCb(const std::string& /*message*/) {}

void ADManager::loginCb(const std::string& message) {
  const MessageReader read("loginCb");
  // The checks come before the first assignment, so a failed or incomplete answer leaves the role
  // record and the current scene as they were.
  const auto json = read.success(message);
  if (!json) return;
  const nlohmann::json* data = read.member(*json, "data", Kind::Object);
  if (!data) return;
  const nlohmann::json* openId = read.member(*data, "vlOpenId", Kind::String);
  if (!openId) return;

  roleInfo.roleId = openId->get<std::string>();
  // The id is the one value taken from the answer. The name repeats it, the creation time is the
  // app clock's time at this login, and the remaining fields are fixed texts.
  roleInfo.roleName = roleInfo.roleId;
  roleInfo.gameServerId = "0";
  roleInfo.gameServerName = "0";
  roleInfo.vipLevel = "0";
  roleInfo.balance = "0";
  roleInfo.roleCTime = roleCTimeOf(app().clock().secondsSinceEpoch());
  roleInfo.userLevel = "1";
  roleInfo.partyName = "无";
  // Written after the last field is set. The same text is reported now and kept for logout, so a
  // later change to roleInfo does not show in it until toJson is called again.
  roleInfoJson = roleInfo.toJson();
  VeloraSDK::getInstance().gameRoleLogin(roleInfoJson);
  app().fader().fadeTo("start", engine::vec4{0, 0, 0, 1}, 1.0f);
}

void ADManager::serverListCb(const std::string& message) {
  const MessageReader read("serverListCb");
  const auto json = read.success(message);
  if (!json) return;
  const nlohmann::json* data = read.member(*json, "data", Kind::Object);
  if (!data) return;
  const nlohmann::json* list = read.member(*data, "GameExchangeInfo", Kind::Array);
  if (!list) return;
  // A product is added once its three fields have been read. A bad entry ends the whole callback,
  // but earlier ones stay: if the third of five is bad, two are added. The list is not cleared
  // first, so another answer adds to it.
  for (const nlohmann::json& entry : *list) {
    const nlohmann::json* pid = read.member(entry, "GameProductId", Kind::String);
    if (!pid) return;
    const nlohmann::json* name = read.member(entry, "PriceName", Kind::String);
    if (!name) return;
    const nlohmann::json* priceText = read.member(entry, "Price", Kind::String);
    if (!priceText) return;
    const auto price = read.decimal("Price", priceText->get_ref<const std::string&>());
    if (!price) return;
    productItems.push_back({pid->get<std::string>(), name->get<std::string>(), *price});
  }
}

void ADManager::exitCb(const std::string& message) {
  const MessageReader read("exitCb");
  if (read.success(message)) app().quit();
}

void ADManager::showAdCb(const std::string& message) {
  const MessageReader read("showAdCb");
  const auto json = read.parse(message);
  if (!json) return;
  const auto code = read.code(*json);
  if (!code) return;
  switch (*code) {
    case 0:
      // Earning is just noted here; the life is given when code 3 follows.
      isgotreward = true;
      break;
    case 3:
      // Clearing the flag makes one earned reward pay once: the codes 0, 3, 3 send "addlife" and
      // then "addlifefail". Code 3 without an earlier 0 sends "addlifefail".
      if (isgotreward) {
        callLifeManager("addlife");
        isgotreward = false;
      } else {
        callLifeManager("addlifefail");
      }
      break;
    case 4:
    case 5:
      callLifeManager("addlifefail");
      break;
    default:
      break;
  }
}

void ADManager::getChannelIdCb(const std::string& message) {
  const MessageReader read("getChannelIdCb");
  const auto json = read.success(message);
  if (!json) return;
  const nlohmann::json* data = read.member(*json, "data", Kind::String);
  if (!data) return;
  // Here "data" is a string that itself contains JSON, so it needs a second parse before channelId
  // can be read from it.
  const auto inner = read.parse(data->get_ref<const std::string&>());
  if (!inner) return;
  const nlohmann::json* channelId = read.member(*inner, "channelId", Kind::String);
  if (!channelId) return;
  progress::write(app().prefs(), progress::keys::channelId,
                  channelId->get_ref<const std::string&>());
}

void ADManager::callLifeManager(std::string_view operation) {
  // The object is looked up anew for each message, so no pointer outlives a scene change. If none
  // has that name, the message is dropped.
  if (engine::GameObject* life = app().find("LifeManager")) life->sendMessage(operation);
}

// For example 2.5 gives "2", 3.5 gives "4" and 2.6 gives "3". The cast to an integer keeps
// std::to_string from writing decimals such as "2.000000".
std::string ADManager::roleCTimeOf(double secondsSinceEpoch) {
  // nearbyint follows the default rounding mode, round-to-nearest with halves to even.
  return std::to_string(static_cast<std::int64_t>(std::nearbyint(secondsSinceEpoch)));
}
