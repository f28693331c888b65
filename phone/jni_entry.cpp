// The library's JNI face: what a phone's activity loads with System.loadLibrary("hoops") and
// drives through the static native methods of com.hoops.phone.GameLib.
#include <jni.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/bridge/jni/jni_text.h"
#include "engine/events/log.h"
#include "phone/host_log.h"
#include "phone/phone_game.h"

namespace {

constexpr const char* kGameLib = "com/hoops/phone/GameLib";

// Found on the loading thread: on a phone, an application class cannot be found from a thread
// the native side attached, only from one whose class loader is the application's.
JavaVM* gVm = nullptr;
std::vector<engine::KnownClass> gClasses;  ///< global references
// Owned here from create to destroy; a game the host never destroys is left to the process's
// end, because static destructors would take the engine's own globals down before it.
phone::PhoneGame* gGame = nullptr;
std::thread::id gGameThread;

// The game is single-threaded: every call must come from the thread that created it.
phone::PhoneGame* game(const char* call) {
  if (!gGame) {
    engine::log::warning(std::string(call) + " ignored: no game has been created");
    return nullptr;
  }
  if (std::this_thread::get_id() != gGameThread) {
    engine::log::error(std::string(call) + " ignored: called from another thread than create");
    return nullptr;
  }
  return gGame;
}

jboolean JNICALL create(JNIEnv* env, jclass, jstring dataDir, jstring settingsJson, jint width,
                        jint height, jlong seed) {
  if (gGame) {
    engine::log::error("create ignored: the game exists already (destroy it first)");
    return JNI_FALSE;
  }
  if (width <= 0 || height <= 0) {
    engine::log::error("create refused: surface " + std::to_string(width) + "x" +
                       std::to_string(height) + " is empty");
    return JNI_FALSE;
  }
  phone::Launch launch;
  launch.dataDir = engine::fromJava(env, dataDir);
  launch.settingsJson = engine::fromJava(env, settingsJson);
  launch.surface = {static_cast<float>(width), static_cast<float>(height)};
  launch.seed = static_cast<std::uint64_t>(seed);
  gGame = new phone::PhoneGame(gVm, gClasses, launch);
  gGameThread = std::this_thread::get_id();
  return JNI_TRUE;
}

void JNICALL frame(JNIEnv*, jclass, jfloat seconds) {
  if (auto* g = game("frame")) g->frame(seconds);
}

void JNICALL touch(JNIEnv*, jclass, jint action, jint pointerId, jfloat x, jfloat y) {
  if (auto* g = game("touch")) g->touch(action, pointerId, x, y);
}

void JNICALL back(JNIEnv*, jclass) {
  if (auto* g = game("back")) g->back();
}

void JNICALL pause(JNIEnv*, jclass) {
  if (auto* g = game("pause")) g->pause();
}

void JNICALL resume(JNIEnv*, jclass) {
  if (auto* g = game("resume")) g->resume();
}

jboolean JNICALL quitRequested(JNIEnv*, jclass) {
  auto* g = game("quitRequested");
  return g && g->quitRequested() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL destroy(JNIEnv*, jclass) {
  if (game("destroy")) delete std::exchange(gGame, nullptr);
}

void JNICALL setLog(JNIEnv* env, jclass, jobject logger) { phone::setHostLog(gVm, env, logger); }

void JNICALL watchEvents(JNIEnv*, jclass, jboolean on) {
  if (auto* g = game("watchEvents")) g->watchEvents(on == JNI_TRUE);
}

jstring JNICALL takeEvents(JNIEnv* env, jclass) {
  auto* g = game("takeEvents");
  return engine::toJava(env, g ? g->takeEvents() : std::string());
}

jfloatArray floats(JNIEnv* env, std::initializer_list<float> values) {
  jfloatArray out = env->NewFloatArray(static_cast<jsize>(values.size()));
  if (out) env->SetFloatArrayRegion(out, 0, static_cast<jsize>(values.size()), values.begin());
  return out;
}

// {press x, press y, release x, release y, swipe frames}, or null.
jfloatArray JNICALL aim(JNIEnv* env, jclass) {
  auto* g = game("aim");
  const auto plan = g ? g->aim() : std::nullopt;
  if (!plan) return nullptr;
  return floats(env, {plan->press.x, plan->press.y, plan->release.x, plan->release.y,
                      static_cast<float>(plan->swipeFrames)});
}

// {x, y}, or null.
jfloatArray JNICALL locate(JNIEnv* env, jclass, jstring name) {
  auto* g = game("locate");
  const auto at = g ? g->locate(engine::fromJava(env, name)) : std::nullopt;
  return at ? floats(env, {at->x, at->y}) : nullptr;
}

const JNINativeMethod kNatives[] = {
    {const_cast<char*>("create"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;IIJ)Z"),
     reinterpret_cast<void*>(&create)},
    {const_cast<char*>("frame"), const_cast<char*>("(F)V"), reinterpret_cast<void*>(&frame)},
    {const_cast<char*>("touch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(&touch)},
    {const_cast<char*>("back"), const_cast<char*>("()V"), reinterpret_cast<void*>(&back)},
    {const_cast<char*>("pause"), const_cast<char*>("()V"), reinterpret_cast<void*>(&pause)},
    {const_cast<char*>("resume"), const_cast<char*>("()V"), reinterpret_cast<void*>(&resume)},
    {const_cast<char*>("quitRequested"), const_cast<char*>("()Z"),
     reinterpret_cast<void*>(&quitRequested)},
    {const_cast<char*>("destroy"), const_cast<char*>("()V"), reinterpret_cast<void*>(&destroy)},
    {const_cast<char*>("setLog"), const_cast<char*>("(Lcom/hoops/phone/EngineLog;)V"),
     reinterpret_cast<void*>(&setLog)},
    {const_cast<char*>("watchEvents"), const_cast<char*>("(Z)V"),
     reinterpret_cast<void*>(&watchEvents)},
    {const_cast<char*>("takeEvents"), const_cast<char*>("()Ljava/lang/String;"),
     reinterpret_cast<void*>(&takeEvents)},
    {const_cast<char*>("aim"), const_cast<char*>("()[F"), reinterpret_cast<void*>(&aim)},
    {const_cast<char*>("locate"), const_cast<char*>("(Ljava/lang/String;)[F"),
     reinterpret_cast<void*>(&locate)},
};

// A global reference to `name`, kept for the bridge; false (logged) when the class is missing.
bool keepClass(JNIEnv* env, const std::string& name) {
  jclass local = env->FindClass(name.c_str());
  if (engine::clearException(env, "FindClass " + name) || !local) return false;
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  if (!global) return !engine::clearException(env, "NewGlobalRef " + name);
  gClasses.push_back({name, global});
  return true;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  void* raw = nullptr;
  if (vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  auto* env = static_cast<JNIEnv*>(raw);
  gVm = vm;
  if (!keepClass(env, kGameLib)) return JNI_ERR;
  // The player class carries the host's answers; without it the game still plays, unanswered.
  keepClass(env, engine::JavaPlayer{}.playerClass);
  const jint count = static_cast<jint>(std::size(kNatives));
  if (env->RegisterNatives(gClasses.front().cls, kNatives, count) != JNI_OK) {
    engine::clearException(env, std::string("RegisterNatives ") + kGameLib);
    return JNI_ERR;
  }
  return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) {
  delete std::exchange(gGame, nullptr);
  void* raw = nullptr;
  if (vm->GetEnv(&raw, JNI_VERSION_1_6) != JNI_OK) return;
  auto* env = static_cast<JNIEnv*>(raw);
  phone::setHostLog(vm, env, nullptr);
  for (const engine::KnownClass& k : gClasses) env->DeleteGlobalRef(k.cls);
  gClasses.clear();
  gVm = nullptr;
}
