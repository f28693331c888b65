/*
 * Lets the engine look up and call Java objects by small integer ids, and brings answers sent from
 * Java back to it. Lookups turn what they find into global references stored in refs_, and
 * invokeVoid resolves an id back to its reference before it calls the method. The native answer
 * method is static and has no instance to work with, so it reaches the current bridge through
 * gLive, which the constructor sets last and the destructor clears first.
 */
#include "engine/bridge/jni/jni_bridge.h"

#include <mutex>

#include "engine/bridge/jni/jni_env.h"
#include "engine/bridge/jni/jni_text.h"
#include "engine/events/log.h"

namespace engine {
namespace {

// The bridge that answers reach. Answers arrive on Java threads, possibly while the bridge
// is being torn down, so the pointer is only used under the lock.
std::mutex gLiveMutex;
JniBridge* gLive = nullptr;

}  // namespace

JniBridge::JniBridge(JavaVM* vm, JavaPlayer player, const std::vector<KnownClass>& known)
    : JavaBridge(std::move(player)), vm_(vm) {
  if (JNIEnv* e = env()) {
    for (const KnownClass& k : known) {
      // keep() deletes the local reference it is given, so it gets a fresh one and the caller's
      // k.cls stays usable.
      jobject local = e->NewLocalRef(k.cls);
      if (const std::uint32_t id = local ? keep(e, local) : 0) classes_.emplace(k.name, id);
    }
  }
  // The parameter was moved into the base class, so the names are read back from there.
  const JavaPlayer& answers = this->player();
  const JavaClassHandle cls = findClass(answers.playerClass);
  JNIEnv* e = env();
  if (!cls || !e) {
    log::error("JNI: no player class " + answers.playerClass + "; host answers cannot arrive");
  } else {
    registerAnswers(e, static_cast<jclass>(reference(cls.id)), answers);
  }
  std::lock_guard lock(gLiveMutex);
  if (gLive) log::warning("a second JNI bridge takes over the host's answers");
  gLive = this;
}

JniBridge::~JniBridge() {
  {
    std::lock_guard lock(gLiveMutex);
    // A later bridge may have taken over, and destroying this one must not cut that one off.
    // Taking the lock also waits for a delivery in progress to finish.
    if (gLive == this) gLive = nullptr;
  }
  if (JNIEnv* e = env()) {
    for (jobject ref : refs_) e->DeleteGlobalRef(ref);
  }
}

JNIEnv* JniBridge::env() const {
  JNIEnv* e = threadEnv(vm_);
  if (!e) log::error("JNI: this thread has no Java environment");
  return e;
}

// Consumes `local` and returns its id, the first being 1, so that 0 can mean failure. Entries are
// not removed before the destructor, which keeps earlier ids valid.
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

// Only successful lookups are cached; a class that was not found is looked up again on the next
// request.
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

// The field is read anew on each call, and each non-null value adds another global reference that
// lives as long as the bridge.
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
  // The signature comes from the argument types alone, so the Java method must declare matching
  // parameters.
  const std::string signature = signatureOf(args);
  jmethodID id = e->GetMethodID(cls, name.c_str(), signature.c_str());
  bool ready = !clearException(e, "GetMethodID " + name + signature) && id;
  std::vector<jvalue> values(args.size());
  // After a failure `ready` skips the remaining steps instead of returning, so the local frame is
  // still popped.
  for (std::size_t i = 0; ready && i < args.size(); ++i) {
    if (const auto* text = std::get_if<std::optional<std::string>>(&args[i])) {
      // An empty optional is passed as a Java null, not as an empty string.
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

bool JniBridge::registerAnswers(JNIEnv* env, jclass playerClass, const JavaPlayer& player) {
  std::string name = player.answerMethod;
  // Must match the three jstring parameters of onAnswer.
  std::string signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
  const JNINativeMethod native{name.data(), signature.data(),
                               reinterpret_cast<void*>(&JniBridge::onAnswer)};
  const jint result = env->RegisterNatives(playerClass, &native, 1);
  // The exception check comes first so that a pending exception is cleared whatever the result
  // code says.
  return !clearException(env, "RegisterNatives " + player.playerClass + "." + name) &&
         result == JNI_OK;
}

void JNICALL JniBridge::onAnswer(JNIEnv* env, jclass, jstring object, jstring method,
                                 jstring message) {
  // The texts are converted before locking, so the mutex is held only for the delivery.
  HostMessage answer{fromJava(env, object), fromJava(env, method), fromJava(env, message)};
  std::unique_lock lock(gLiveMutex);
  if (gLive) {
    // Delivered under the lock, so the bridge cannot be destroyed halfway through.
    gLive->deliver(std::move(answer));
    return;
  }
  lock.unlock();
  // On the host's thread: the line goes to the log sink, never into a game.
  log::warning("host answer " + answer.object + "." + answer.method +
               " dropped: no game is running to receive it");
}

}  // namespace engine
