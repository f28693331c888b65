#include "engine/bridge/jni/jni_bridge.h"

#include <mutex>

#include "engine/bridge/utf16.h"
#include "engine/events/log.h"

namespace engine {
namespace {

// The bridge that answers reach. Answers arrive on Java threads, possibly while the bridge
// is being torn down, so the pointer is only used under the lock.
std::mutex gLiveMutex;
JniBridge* gLive = nullptr;

std::string fromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<std::size_t>(length));
  env->GetStringRegion(text, 0, length, units.data());
  return utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

// A local reference to a new Java string; null (with the exception pending) if out of memory.
jstring toJava(JNIEnv* env, std::string_view text) {
  const std::u16string converted = utf8ToUtf16(text);
  const std::vector<jchar> units(converted.begin(), converted.end());
  return env->NewString(units.data(), static_cast<jsize>(units.size()));
}

// Clears a pending Java exception and logs it with its description; true if there was one.
bool clearException(JNIEnv* env, std::string_view during) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  env->ExceptionClear();
  std::string description = "(no description)";
  if (thrown) {
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
      auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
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

}  // namespace

JniBridge::JniBridge(JavaVM* vm, JavaPlayer player) : JavaBridge(std::move(player)), vm_(vm) {
  registerAnswerMethod();
  std::lock_guard lock(gLiveMutex);
  if (gLive) log::warning("a second JNI bridge takes over the host's answers");
  gLive = this;
}

JniBridge::~JniBridge() {
  {
    std::lock_guard lock(gLiveMutex);
    if (gLive == this) gLive = nullptr;
  }
  if (JNIEnv* e = env()) {
    for (jobject ref : refs_) e->DeleteGlobalRef(ref);
  }
}

JNIEnv* JniBridge::env() const {
  if (!vm_) return nullptr;
  void* env = nullptr;
  jint status = vm_->GetEnv(&env, JNI_VERSION_1_6);
  if (status == JNI_EDETACHED) status = vm_->AttachCurrentThread(&env, nullptr);
  if (status != JNI_OK) {
    log::error("JNI: this thread has no Java environment (error " + std::to_string(status) + ")");
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

std::uint32_t JniBridge::keep(JNIEnv* env, jobject local) {
  jobject global = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
  if (!global) {
    clearException(env, "NewGlobalRef");
    return 0;
  }
  refs_.push_back(global);
  return static_cast<std::uint32_t>(refs_.size());
}

jobject JniBridge::reference(std::uint32_t id) const {
  return id >= 1 && id <= refs_.size() ? refs_[id - 1] : nullptr;
}

JavaClassHandle JniBridge::findClass(std::string_view name) {
  if (const auto it = classes_.find(name); it != classes_.end()) return {it->second};
  JNIEnv* e = env();
  if (!e) return {};
  const std::string text(name);
  jclass local = e->FindClass(text.c_str());
  if (clearException(e, "FindClass " + text) || !local) return {};
  const std::uint32_t id = keep(e, local);
  if (id) classes_.emplace(text, id);
  return {id};
}

JavaObjectHandle JniBridge::getStaticObjectField(JavaClassHandle cls, std::string_view name,
                                                 std::string_view signature) {
  JNIEnv* e = env();
  auto* target = static_cast<jclass>(reference(cls.id));
  if (!e || !target) return {};
  const std::string field(name);
  const std::string sig(signature);
  jfieldID id = e->GetStaticFieldID(target, field.c_str(), sig.c_str());
  if (clearException(e, "GetStaticFieldID " + field) || !id) return {};
  jobject value = e->GetStaticObjectField(target, id);
  if (clearException(e, "GetStaticObjectField " + field) || !value) return {};
  return {keep(e, value)};
}

void JniBridge::invokeVoid(JavaObjectHandle object, std::string_view method,
                           std::span<const JavaArg> args) {
  JNIEnv* e = env();
  jobject target = reference(object.id);
  if (!e || !target) {
    log::error("host call " + std::string(method) + " dropped: unknown Java object");
    return;
  }
  const std::string name(method);
  // Every local reference made for this call goes with the frame.
  if (e->PushLocalFrame(static_cast<jint>(args.size()) + 4) != 0) {
    clearException(e, "PushLocalFrame for " + name);
    return;
  }
  jclass cls = e->GetObjectClass(target);
  const std::string signature = signatureOf(args);
  jmethodID id = e->GetMethodID(cls, name.c_str(), signature.c_str());
  bool ready = !clearException(e, "GetMethodID " + name + signature) && id;
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; ready && i < args.size(); ++i) {
    if (const auto* text = std::get_if<std::optional<std::string>>(&args[i])) {
      values[i].l = *text ? toJava(e, **text) : nullptr;
      ready = !clearException(e, "NewString for " + name);
    } else {
      values[i].i = std::get<std::int32_t>(args[i]);
    }
  }
  if (ready) {
    e->CallVoidMethodA(target, id, values.data());
    clearException(e, name);
  }
  e->PopLocalFrame(nullptr);
}

void JniBridge::registerAnswerMethod() {
  const JavaClassHandle cls = findClass(player().playerClass);
  JNIEnv* e = env();
  if (!cls || !e) {
    log::error("JNI: no player class " + player().playerClass + "; host answers cannot arrive");
    return;
  }
  std::string name = player().answerMethod;
  std::string signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  const JNINativeMethod native{name.data(), signature.data(),
                               reinterpret_cast<void*>(&JniBridge::onAnswer)};
  e->RegisterNatives(static_cast<jclass>(reference(cls.id)), &native, 1);
  clearException(e, "RegisterNatives " + player().playerClass + "." + name);
}

void JNICALL JniBridge::onAnswer(JNIEnv* env, jclass, jstring object, jstring method,
                                 jstring message) {
  HostMessage answer{fromJava(env, object), fromJava(env, method), fromJava(env, message)};
  std::lock_guard lock(gLiveMutex);
  if (gLive) gLive->deliver(std::move(answer));
}

}  // namespace engine
