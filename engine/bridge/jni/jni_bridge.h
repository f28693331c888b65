#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <vector>

#include "engine/bridge/java_bridge.h"

namespace engine {

/// A class the library's loader looked up, by its JNI name.
struct KnownClass {
  std::string name;
  jclass cls;  ///< any reference; the bridge keeps its own global one
};

/// The Java bridge over JNI. Takes its JavaVM from outside (a phone's JNI_OnLoad, or
/// desktopJvm()), is built and called on the main thread, keeps global references to what it
/// looks up, clears and logs any Java exception after each call, and converts texts through
/// UTF-16. It registers the player class's native answer method, which may be called from any
/// Java thread and posts to the connected queue of the bridge alive at the time.
class JniBridge : public JavaBridge {
 public:
  /// `known`: classes found already, on a thread whose class loader sees the application's
  /// classes (on a phone only the loading thread does); others are looked up when asked for.
  JniBridge(JavaVM* vm, JavaPlayer player, const std::vector<KnownClass>& known = {});
  ~JniBridge() override;

  JavaClassHandle findClass(std::string_view name) override;
  JavaObjectHandle getStaticObjectField(JavaClassHandle cls, std::string_view name,
                                        std::string_view signature) override;

  /// The global reference behind a handle (for tests that talk to Java directly); null if none.
  jobject reference(std::uint32_t id) const;

  /// Registers the native answer method on `playerClass`: a library loaded by the host does it
  /// at load, so that an answer sent before any bridge exists is dropped with a log line instead
  /// of failing in the host's thread. False (logged) when the class lacks the method.
  static bool registerAnswers(JNIEnv* env, jclass playerClass, const JavaPlayer& player);

 protected:
  void invokeVoid(JavaObjectHandle object, std::string_view method,
                  std::span<const JavaArg> args) override;

 private:
  static void JNICALL onAnswer(JNIEnv* env, jclass, jstring object, jstring method,
                               jstring message);
  JNIEnv* env() const;
  std::uint32_t keep(JNIEnv* env, jobject local);

  JavaVM* vm_;
  std::vector<jobject> refs_;  ///< global references; a handle is an index plus one
  std::map<std::string, std::uint32_t, std::less<>> classes_;
};

}  // namespace engine
