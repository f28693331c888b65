#pragma once

#include <jni.h>

namespace engine {

/// This thread's Java environment under `vm`, attaching the thread when it is not yet known to
/// the VM. A thread attached here is detached when it ends (a phone's runtime aborts when an
/// attached native thread exits without), and never one the VM or the host attached itself.
/// Null when the VM refuses; nothing is logged, so a log sink may use it.
JNIEnv* threadEnv(JavaVM* vm);

}  // namespace engine
