/*
 * Plays the phone's host activity inside the process. Calls from the game arrive in invokeVoid,
 * which checks name and signature, then queues an answer with later() or a screen with show().
 * Each tick() advances the clock, runs down the front screen, whose end queues its own answers,
 * and then sends what is pending through answer(). Between ticks, confirm, cancel and closeVideo
 * can end the front screen. An answer sent before setEngineObjectName has registered a name is
 * dropped.
 */
#include "host/stand_in_host.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "host/account_id.h"

namespace host {
namespace {

// The host activity is the host itself; it is the only object and its class the only class.
constexpr std::uint32_t kSelf = 1;

// Screen times are sums of frame times; a remainder this small counts as elapsed.
constexpr double kTimeEpsilon = 1e-9;

struct MethodSignature {
  std::string_view name;
  std::string_view signature;
};

constexpr std::string_view kText1 = "(Ljava/lang/String;)V";
constexpr std::string_view kText2 = "(Ljava/lang/String;Ljava/lang/String;)V";

// The twelve methods of the phone's host activity, with their Java parameter types.
constexpr std::array<MethodSignature, 12> kMethods{{
    {"setEngineObjectName", kText1},
    {"SDK_Login", kText1},
    {"SDK_Logout", kText1},
    {"SDK_Pay",
     "(Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
     "String;)V"},
    {"getGameServerList", "()V"},
    {"checkSingleOrder", "()V"},
    {"SDK_GameRoleLogin", kText1},
    {"SDK_SubmitExtendData", kText2},
    {"showAd", kText2},
    {"SDK_Exit", kText1},
    {"jumpLeisureSubject", "()V"},
    {"getChannelId", "()V"},
}};

std::string codeOnly(int code) { return nlohmann::json{{"code", code}}.dump(); }

}  // namespace

StandInHost::StandInHost(StandInHostConfig config, engine::JavaPlayer player)
    : engine::JavaBridge(std::move(player)), config_(std::move(config)) {}

engine::JavaClassHandle StandInHost::findClass(std::string_view name) {
  if (name == player().playerClass) return {kSelf};
  engine::log::error("stand-in host: no Java class " + std::string(name));
  return {};
}

engine::JavaObjectHandle StandInHost::getStaticObjectField(engine::JavaClassHandle cls,
                                                           std::string_view name,
                                                           std::string_view signature) {
  if (cls.id == kSelf && name == player().activityField &&
      signature == player().activitySignature) {
    return {kSelf};
  }
  engine::log::error("stand-in host: no static field " + std::string(name) + " " +
                     std::string(signature));
  return {};
}

// Call only after invokeVoid has matched the signature: args[i] is not range-checked, and std::get
// throws if the argument is not a string.
std::optional<std::string> StandInHost::text(std::span<const engine::JavaArg> args, std::size_t i) {
  return std::get<std::optional<std::string>>(args[i]);
}

void StandInHost::invokeVoid(engine::JavaObjectHandle object, std::string_view method,
                             std::span<const engine::JavaArg> args) {
  // Rebuilt from the arguments, so a known name with other argument types is refused like an
  // unknown one.
  const std::string signature = signatureOf(args);
  const auto known = std::find_if(kMethods.begin(), kMethods.end(), [&](const MethodSignature& m) {
    return m.name == method && m.signature == signature;
  });
  if (object.id != kSelf || known == kMethods.end()) {
    engine::log::error("stand-in host: no method " + std::string(method) + signature);
    return;
  }
  if (method == "setEngineObjectName") {
    objectName_ = text(args, 0);
    return;
  }
  if (method == "jumpLeisureSubject") {
    if (opener_) opener_(config_.moreGamesUrl);
    return;
  }
  // Registration and the more-games page come before this line because they work in manual mode
  // too; only the answers and screens below are switched off.
  if (!config_.automatic) return;

  if (method == "SDK_Login") {
    show(Screen::LoginSheet);
  } else if (method == "SDK_Logout") {
    later("logoutCb", codeOnly(0));
  } else if (method == "SDK_Pay") {
    later("payCb",
          nlohmann::json{{"code", 1}, {"msg", "the stand-in host takes no payments"}}.dump());
  } else if (method == "getGameServerList") {
    later("serverListCb",
          nlohmann::json{{"code", 0}, {"data", {{"GameExchangeInfo", nlohmann::json::array()}}}}
              .dump());
  } else if (method == "checkSingleOrder") {
    later("checkSingleOrderCb", codeOnly(0));
  } else if (method == "showAd") {
    switch (config_.videoOutcome) {
      case VideoOutcome::Ok:
        show(Screen::RewardedVideo);
        break;
      case VideoOutcome::Fail4:
        later("showAdCb", codeOnly(4));
        break;
      case VideoOutcome::Fail5:
        later("showAdCb", codeOnly(5));
        break;
    }
  } else if (method == "SDK_Exit") {
    show(Screen::ExitConfirmation);
  } else if (method == "getChannelId") {
    // The data field is a string that itself holds JSON, so there are two dumps: one for data, one
    // for the whole message.
    const std::string data = nlohmann::json{{"channelId", config_.channelId}}.dump();
    later("getChannelIdCb", nlohmann::json{{"code", 0}, {"data", data}}.dump());
  }
  // SDK_GameRoleLogin and SDK_SubmitExtendData are reports; the SDK does not answer them.
}

void StandInHost::later(std::string method, std::string message) {
  // Due at the current clock, yet not sent from inside the game's call: the answer waits for the
  // sending step of a tick.
  pending_.push_back({now_, std::move(method), std::move(message)});
}

void StandInHost::show(Screen screen) {
  const double seconds =
      screen == Screen::RewardedVideo ? config_.videoSeconds : config_.sheetSeconds;
  screens_.push_back({screen, seconds});
}

void StandInHost::finishFront(bool accepted) {
  // Copied out because the entry is popped before its answers are queued. Callers make sure the
  // deque is not empty.
  const Screen screen = screens_.front().screen;
  screens_.pop_front();
  switch (screen) {
    case Screen::LoginSheet:
      if (accepted) {
        // Looked up at the first accepted login and then reused, so later logins do not touch the
        // file.
        if (!accountId_) accountId_ = accountId(config_.dataDir);
        later("loginCb", nlohmann::json{{"code", 0}, {"data", {{"vlOpenId", *accountId_}}}}.dump());
      } else {
        later("loginCb", nlohmann::json{{"code", 1}, {"msg", "login cancelled"}}.dump());
      }
      break;
    case Screen::RewardedVideo:
      // Watched to the end earns the reward before the close; closed early is the close alone.
      if (accepted) later("showAdCb", codeOnly(0));
      later("showAdCb", codeOnly(3));
      break;
    case Screen::ExitConfirmation:
      later("exitCb", codeOnly(accepted ? 0 : 1));
      break;
    case Screen::None:
      break;
  }
}

// One tick can end several screens. With a 0.5 s sheet ahead of a 3 s video, dt = 0.6 ends the
// sheet and leaves 0.1 for the video, which then has 2.9 s to go. A sheet that waits for the
// player stops the loop and holds back the screens behind it.
void StandInHost::advanceScreens(double dt) {
  while (!screens_.empty()) {
    Shown& front = screens_.front();
    const bool endsByItself = front.screen == Screen::RewardedVideo || config_.autoConfirm;
    if (!endsByItself) return;
    if (front.remaining - dt > kTimeEpsilon) {
      front.remaining -= dt;
      return;
    }
    // What is left of this tick goes to the screen that waited behind.
    dt = std::max(0.0, dt - front.remaining);
    finishFront(true);
  }
}

// A time earlier than the clock counts as dt = 0, so the clock never runs backwards. Screens
// advance before the sending step, so the answers of a screen that ends now go out in this same
// tick.
void StandInHost::tick(double unscaledNow) {
  const double dt = std::max(0.0, unscaledNow - now_);
  now_ = std::max(now_, unscaledNow);
  advanceScreens(dt);
  std::vector<Pending> due;
  // Due answers are moved out in queue order before the first is sent, so one queued during
  // sending cannot disturb the loop and waits for the next tick.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now_) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (const Pending& p : due) answer(p.method, p.message);
}

ScreenState StandInHost::screen() const {
  if (screens_.empty()) return {};
  return {screens_.front().screen, std::max(0.0, screens_.front().remaining)};
}

void StandInHost::confirm() {
  if (!screens_.empty() && screens_.front().screen != Screen::RewardedVideo) finishFront(true);
}

void StandInHost::cancel() {
  if (!screens_.empty() && screens_.front().screen != Screen::RewardedVideo) finishFront(false);
}

void StandInHost::closeVideo() {
  if (!screens_.empty() && screens_.front().screen == Screen::RewardedVideo) finishFront(false);
}

void StandInHost::answer(const std::string& method, const std::string& message) {
  if (!objectName_) {
    engine::log::error("stand-in host: answer " + method +
                       " dropped, the game registered no object");
    return;
  }
  if (!deliver({*objectName_, method, message})) {
    engine::log::error("stand-in host: answer " + method + " dropped, no message queue connected");
  }
}

StandInHost& installStandInHost(engine::App& app, StandInHostConfig config) {
  auto host = std::make_unique<StandInHost>(std::move(config));
  // Taken before the pointer moves into the engine, which then owns the host. Queue and opener are
  // set before installing, so the first call through the bridge finds both.
  StandInHost& ref = *host;
  ref.connect(&app.hostMessages());
  ref.setPageOpener([&app](const std::string& url) { app.openUrl(url); });
  engine::setJavaBridge(std::move(host));
  return ref;
}

}  // namespace host
