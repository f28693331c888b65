/*
 * Routes the engine's log lines to a Java object. setHostLog looks up the object's method once,
 * pins the object with a global reference and installs a sink that calls Logger::write for each
 * line. If a step of this setup fails, the sink installed before stays in place.
 */
#include "phone/host_log.h"

#include <cstdio>
#include <memory>

#include "engine/bridge/jni/jni_env.h"
#include "engine/bridge/jni/jni_text.h"
#include "engine/events/log.h"

namespace phone {
namespace {

// The host's logger, held for as long as the engine's sink refers to it.
class Logger {
 public:
  Logger(JavaVM* vm, jobject ref, jmethodID line) : vm_(vm), ref_(ref), line_(line) {}
  ~Logger() {
    if (JNIEnv* e = engine::threadEnv(vm_)) e->DeleteGlobalRef(ref_);
  }
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

  // Runs inside the engine's log: it must not log itself, so its own failures go to stderr.
  void write(engine::log::Level level, std::string_view text) const {
    JNIEnv* e = engine::threadEnv(vm_);
    // The local frame frees the string's reference at the end; a native thread that stays attached
    // would otherwise pile up one per line. A failed push leaves a Java exception pending, which
    // is cleared below.
    if (!e || e->PushLocalFrame(2) != 0) {
      std::fprintf(stderr, "[host log unavailable] %.*s\n", static_cast<int>(text.size()),
                   text.data());
      if (e) e->ExceptionClear();
      return;
    }
    jstring line = engine::toJava(e, text);
    if (line) e->CallVoidMethod(ref_, line_, static_cast<jint>(level), line);
    if (e->ExceptionCheck()) {
      e->ExceptionClear();
      std::fprintf(stderr, "[host log failed] %.*s\n", static_cast<int>(text.size()), text.data());
    }
    e->PopLocalFrame(nullptr);
  }

 private:
  JavaVM* vm_;
  jobject ref_;
  jmethodID line_;
};

}  // namespace

void setHostLog(JavaVM* vm, JNIEnv* env, jobject logger) {
  if (!logger) {
    engine::log::setSink({});
    return;
  }
  jclass cls = env->GetObjectClass(logger);
  jmethodID line = env->GetMethodID(cls, "line", "(ILjava/lang/String;)V");
  env->DeleteLocalRef(cls);
  if (engine::clearException(env, "the host logger's line(int, String)") || !line) return;
  jobject ref = env->NewGlobalRef(logger);
  if (!ref) {
    engine::clearException(env, "NewGlobalRef of the host logger");
    return;
  }
  // Logger cannot be copied, so copies of the sink share this one; the global reference goes with
  // the last of them.
  auto held = std::make_shared<const Logger>(vm, ref, line);
  engine::log::setSink(
      [held](engine::log::Level level, std::string_view text) { held->write(level, text); });
}

}  // namespace phone
