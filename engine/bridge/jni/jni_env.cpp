#include "engine/bridge/jni/jni_env.h"

namespace engine {
namespace {

// Lives in thread-local storage of threads this file attached; its destructor runs as the
// thread ends, while the VM still knows it.
struct Detacher {
  JavaVM* vm = nullptr;
  ~Detacher() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local Detacher tDetacher;

}  // namespace

JNIEnv* threadEnv(JavaVM* vm) {
  if (!vm) return nullptr;
  void* env = nullptr;
  jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_EDETACHED) {
    status = vm->AttachCurrentThread(&env, nullptr);
    if (status == JNI_OK) tDetacher.vm = vm;
  }
  return status == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

}  // namespace engine
