/*
 * Stands between the host's messages and the scene. Each message is tested for the registered
 * object name, then for a listener operation name, then for a live object carrying a listener, and
 * the first failed test logs an error and drops it. The name is read from the Android route at
 * every message, so a later registration takes effect without installing again.
 */
#include "sdk/message_filter.h"

#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "sdk/velora_engine_support_android.h"
#include "sdk/velora_sdk_listener.h"

namespace velorasdk {
namespace {

void deliver(engine::App& app, const engine::HostMessage& message) {
  const auto& registered = VeloraEngineSupportAndroid::getInstance().engineObjectName();
  // The name is absent until a listener has been registered, so until then every message ends
  // here.
  if (!registered || message.object != *registered) {
    engine::log::error("host message to object '" + message.object +
                       "', which is not the registered SDK listener, dropped");
    return;
  }
  if (!VeloraSDKListener::isCallbackName(message.method)) {
    engine::log::error("host message to '" + message.method +
                       "', which is not an SDK listener operation, dropped");
    return;
  }
  engine::GameObject* target = app.find(message.object);
  VeloraSDKListener* listener = target ? target->getComponent<VeloraSDKListener>() : nullptr;
  if (!listener) {
    engine::log::error("host message " + message.method + " dropped: no SDK listener on '" +
                       message.object + "'");
    return;
  }
  listener->call(message.method, message.text);
}

}  // namespace

void installMessageFilter(engine::App& app) {
  // The handler keeps a reference to `app`, so it must not run after `app` is destroyed.
  app.setHostMessageHandler([&app](const engine::HostMessage& message) { deliver(app, message); });
}

}  // namespace velorasdk
