#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

/// A Java string as UTF-8, through UTF-16 (JNI's own "modified UTF-8" mangles characters
/// outside the basic plane); empty for null.
std::string fromJava(JNIEnv* env, jstring text);
/// A local reference to a new Java string; null (with the exception pending) if out of memory.
jstring toJava(JNIEnv* env, std::string_view text);
/// Clears a pending Java exception and logs it with its description; true if there was one.
bool clearException(JNIEnv* env, std::string_view during);

}  // namespace engine
