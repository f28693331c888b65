#pragma once

#include <jni.h>

namespace phone {

/// Sends the engine's log lines that no app listens to into the host's logger: a Java object
/// with `void line(int level, String text)` (level 0 info, 1 warning, 2 error), called on the
/// thread that logged. A null logger sends them to standard error again.
void setHostLog(JavaVM* vm, JNIEnv* env, jobject logger);

}  // namespace phone
