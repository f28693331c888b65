/*
 * Starts the process's Java VM under a once_flag, which makes simultaneous first callers wait for
 * the one result.
 */
#include "engine/bridge/jni/desktop_jvm.h"

#include <mutex>

#include "engine/events/log.h"

namespace engine {

JavaVM* desktopJvm(const std::vector<std::string>& options) {
  static std::once_flag once;
  static JavaVM* vm = nullptr;
  std::call_once(once, [&options] {
    // optionString is a non-const char*, hence the copy; both vectors must live until
    // JNI_CreateJavaVM returns.
    std::vector<std::string> texts = options;
    std::vector<JavaVMOption> list(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) list[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(list.size());
    args.options = list.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
      log::error("cannot start the Java VM (JNI error " + std::to_string(status) + ")");
      // The once_flag is spent even so: later calls return null without another try.
      vm = nullptr;
    }
  });
  return vm;
}

}  // namespace engine
