#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/app/host_messages.h"

namespace engine {

/// A Java class held by a bridge (a global reference under JNI). Zero is absent.
struct JavaClassHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// A Java object held by a bridge (a global reference under JNI). Zero is absent.
struct JavaObjectHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

/// One argument of a Java call: a `String` that may be null, or an `int`.
using JavaArg = std::variant<std::optional<std::string>, std::int32_t>;

/// The engine player's Java class: its static field that holds the current activity, and its
/// `static native void (String object, String method, String message)` through which the host
/// answers (JNI names: slashes in classes, a field type signature).
struct JavaPlayer {
  std::string playerClass = "com/hoops/host/HostPlayer";
  std::string activityField = "currentActivity";
  std::string activitySignature = "Lcom/hoops/host/HostActivity;";
  std::string answerMethod = "sendMessage";
};

/// The engine's bridge to the Java side of a phone (or a stand-in for it). Calls are made on
/// the main thread; answers come back as host messages posted, from any thread, to the queue
/// given to connect().
class JavaBridge {
 public:
  explicit JavaBridge(JavaPlayer player) : player_(std::move(player)) {}
  virtual ~JavaBridge() = default;
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;

  /// Where the engine player's current activity is read from.
  const JavaPlayer& player() const { return player_; }

  /// The class called `name` (slashes as separators); absent, with an error logged, if unknown.
  virtual JavaClassHandle findClass(std::string_view name) = 0;
  /// Reads a static object field; absent when the class or field is unknown or the value null.
  virtual JavaObjectHandle getStaticObjectField(JavaClassHandle cls, std::string_view name,
                                                std::string_view signature) = 0;

  /// Calls the void instance method `method` whose parameters are the types of `args`
  /// (`String` or `int`, in order). Emits a `host` event first; an absent object or a Java
  /// failure is logged and the call returns normally.
  void callVoid(JavaObjectHandle object, std::string_view method, std::span<const JavaArg> args);

  /// Sends later answers to `queue`; null drops them. Thread-safe. The queue must outlive the
  /// connection: disconnect (null) before it goes.
  void connect(HostMessageQueue* queue);

  /// The JNI method signature of a void method taking `args`, e.g. "(Ljava/lang/String;I)V".
  static std::string signatureOf(std::span<const JavaArg> args);
  /// `args` as a JSON array: texts as strings, absent texts as null, integers as numbers.
  static nlohmann::json toJson(std::span<const JavaArg> args);

 protected:
  /// The bridge-specific call; `object` is present.
  virtual void invokeVoid(JavaObjectHandle object, std::string_view method,
                          std::span<const JavaArg> args) = 0;
  /// Posts an answer from the host; false when nothing is connected or the queue is closed.
  /// Thread-safe.
  bool deliver(HostMessage message);

 private:
  JavaPlayer player_;
  std::mutex mutex_;
  HostMessageQueue* queue_ = nullptr;
};

/// The bridge the game's SDK uses; null until one is installed.
JavaBridge* javaBridge();
/// Installs the bridge (replacing and destroying the previous one). Call at start-up, before
/// the SDK's first use; null uninstalls.
void setJavaBridge(std::unique_ptr<JavaBridge> bridge);
/// Counts installations: what was read through one bridge (the host activity) is read again
/// through the next, since an activity that is created anew brings its own.
std::uint64_t javaBridgeGeneration();

}  // namespace engine
