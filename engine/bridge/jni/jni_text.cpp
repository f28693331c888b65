/*
 * Moves texts and exceptions across the JNI boundary: strings are copied as UTF-16 units and
 * converted by the utf16 functions, and clearException uses fromJava to log what Java threw.
 */
#include "engine/bridge/jni/jni_text.h"

#include <vector>

#include "engine/bridge/utf16.h"
#include "engine/events/log.h"

namespace engine {

std::string fromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<std::size_t>(length));
  env->GetStringRegion(text, 0, length, units.data());
  return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

jstring toJava(JNIEnv* env, std::string_view text) {
  const std::u16string converted = utf8ToUtf16(text);
  // jchar and char16_t are distinct types, so the units are copied rather than the pointer cast.
  const std::vector<jchar> units(converted.begin(), converted.end());
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

bool clearException(JNIEnv* env, std::string_view during) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Must come before the description is fetched, as the calls below may not run with an exception
  // pending.
  env->ExceptionClear();
  std::string description = "(no description)";
  if (thrown) {
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
      auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      // toString can throw as well; the placeholder then stays and the second exception is cleared
      // below.
      if (!env->ExceptionCheck()) description = fromJava(env, text);
      if (text) env->DeleteLocalRef(text);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
  }
  log::error("Java exception in " + std::string(during) + ": " + description);
  return true;
}

}  // namespace engine
