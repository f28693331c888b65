/*
 * Carries calls out to the host and its answers back. callVoid checks the handle, records the call
 * as an event and passes it to the bridge's own invokeVoid; answers go the other way, through
 * deliver into the queue set by connect, with mutex_ guarding that pointer. The installed bridge
 * and its generation are process-wide and have no lock.
 */
#include "engine/bridge/java_bridge.h"

#include "engine/app/app.h"
#include "engine/events/log.h"

namespace engine {
namespace {

std::unique_ptr<JavaBridge>& installed() {
  static std::unique_ptr<JavaBridge> bridge;
  return bridge;
}
std::uint64_t gGeneration = 0;

}  // namespace

void JavaBridge::callVoid(JavaObjectHandle object, std::string_view method,
                          std::span<const JavaArg> args) {
  if (!object) {
    log::error("host call " + std::string(method) + " dropped: there is no host activity");
    return;
  }
  // Every host call passes here, so the event log sees all of them whatever the bridge.
  if (App* app = App::current(); app && app->events().active()) {
    app->events().emit("host", {{"method", std::string(method)}, {"args", toJson(args)}});
  }
  invokeVoid(object, method, args);
}

void JavaBridge::connect(HostMessageQueue* queue) {
  std::lock_guard lock(mutex_);
  queue_ = queue;
}

bool JavaBridge::deliver(HostMessage message) {
  // Held while posting, so that a disconnect cannot complete in the middle of a post.
  std::lock_guard lock(mutex_);
  return queue_ && queue_->post(std::move(message));
}

std::string JavaBridge::signatureOf(std::span<const JavaArg> args) {
  std::string sig = "(";
  for (const JavaArg& arg : args) {
    // Each argument adds its JNI type code: two integers give "(II)V", an empty list "()V".
    sig += std::holds_alternative<std::int32_t>(arg) ? "I" : "Ljava/lang/String;";
  }
  return sig + ")V";
}

nlohmann::json JavaBridge::toJson(std::span<const JavaArg> args) {
  nlohmann::json out = nlohmann::json::array();
  for (const JavaArg& arg : args) {
    if (const auto* text = std::get_if<std::optional<std::string>>(&arg)) {
      // An absent text becomes JSON null and an empty one "", so the log keeps them apart.
      out.push_back(*text ? nlohmann::json(**text) : nlohmann::json(nullptr));
    } else {
      out.push_back(std::get<std::int32_t>(arg));
    }
  }
  return out;
}

JavaBridge* javaBridge() { return installed().get(); }

void setJavaBridge(std::unique_ptr<JavaBridge> bridge) {
  installed() = std::move(bridge);
  // Installing null counts too, so a reader comparing generations also notices that the bridge has
  // gone.
  ++gGeneration;
}

std::uint64_t javaBridgeGeneration() { return gGeneration; }

}  // namespace engine
