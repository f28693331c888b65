// The natives of com.hoops.phone.GameLib, through which a phone's activity drives the game, and
// what the library does when the host loads it.
#include "phone/jni_entry.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/bridge/jni/jni_bridge.h"
#include "engine/bridge/jni/jni_text.h"
#include "engine/events/log.h"
#include "phone/host_log.h"
#include "phone/phone_game.h"

namespace phone {
namespace {

constexpr const char* kGameLib = "com/hoops/phone/GameLib";

// Found on the loading thread: on a phone, an application class cannot be found from a thread
// the native side attached, only from one whose class loader is the application's.
JavaVM* gVm = nullptr;
std::vector<engine::KnownClass> gClasses;  ///< global references
// Owned here from create to destroy; a game the host never destroys is left to the process's
// end, because static destructors would take the engine's own globals down before it. A call
// from a wrong thread reads these two and nothing else; create and destroy hold the mutex.
std::atomic<PhoneGame*> gGame = nullptr;
std::atomic<std::thread::id> gGameThread;
std::mutex gLifeMutex;

jboolean JNICALL create(JNIEnv* env, jclass, jstring dataDir, jstring settingsJson, jint width,
                        jint height, jlong seed) {
  // Not waited for: a create from a log line of a create under way would never get it.
  std::unique_lock lock(gLifeMutex, std::try_to_lock);
  if (!lock.owns_lock()) {
    engine::log::error("create ignored: another create or destroy is under way");
    return JNI_FALSE;
  }
  if (gGame) {
    engine::log::error("create ignored: the game exists already (destroy it first)");
    return JNI_FALSE;
  }
  if (width <= 0 || height <= 0) {
    engine::log::error("create refused: surface " + std::to_string(width) + "x" +
                       std::to_string(height) + " is empty");
    return JNI_FALSE;
  }
  Launch launch;
  launch.dataDir = engine::fromJava(env, dataDir);
  // Without a folder nothing the player gains could be kept: say so rather than play on.
  if (launch.dataDir.empty()) {
    engine::log::error("create refused: no data directory, nothing could be saved");
    return JNI_FALSE;
  }
  launch.settingsJson = engine::fromJava(env, settingsJson);
  launch.surface = {static_cast<float>(width), static_cast<float>(height)};
  launch.seed = static_cast<std::uint64_t>(seed);
  gGameThread = std::this_thread::get_id();
  gGame = new PhoneGame(gVm, gClasses, launch);
  return JNI_TRUE;
}

void JNICALL frame(JNIEnv*, jclass, jfloat seconds) {
  if (auto* g = liveGame("frame")) g->frame(seconds);
}

void JNICALL touch(JNIEnv*, jclass, jint action, jint pointerId, jfloat x, jfloat y) {
  if (auto* g = liveGame("touch")) g->touch(action, pointerId, x, y);
}

void JNICALL back(JNIEnv*, jclass) {
  if (auto* g = liveGame("back")) g->back();
}

void JNICALL pause(JNIEnv*, jclass) {
  if (auto* g = liveGame("pause")) g->pause();
}

void JNICALL resume(JNIEnv*, jclass) {
  if (auto* g = liveGame("resume")) g->resume();
}

jboolean JNICALL quitRequested(JNIEnv*, jclass) {
  auto* g = liveGame("quitRequested");
  return g && g->quitRequested() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL destroy(JNIEnv*, jclass) {
  if (!liveGame("destroy")) return;
  std::lock_guard lock(gLifeMutex);
  delete gGame.exchange(nullptr);
}

void JNICALL setLog(JNIEnv* env, jclass, jobject logger) { setHostLog(gVm, env, logger); }

void JNICALL watchEvents(JNIEnv*, jclass, jboolean on) {
  if (auto* g = liveGame("watchEvents")) g->watchEvents(on == JNI_TRUE);
}

jstring JNICALL takeEvents(JNIEnv* env, jclass) {
  auto* g = liveGame("takeEvents");
  return engine::toJava(env, g ? g->takeEvents() : std::string());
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

PhoneGame* liveGame(const char* call) {
  PhoneGame* const game = gGame;
  if (!game) {
    engine::log::warning(std::string(call) + " ignored: no game has been created");
    return nullptr;
  }
  // The line of a wrong thread goes to the log sink (the host's log), never into the game.
  if (std::this_thread::get_id() != gGameThread.load()) {
    engine::log::error(std::string(call) + " ignored: called from another thread than create");
    return nullptr;
  }
  return game;
}

JNIEnv* loadingEnv(JavaVM* vm) {
  void* raw = nullptr;
  return vm->GetEnv(&raw, JNI_VERSION_1_6) == JNI_OK ? static_cast<JNIEnv*>(raw) : nullptr;
}

jint onLoad(JavaVM* vm) {
  JNIEnv* env = loadingEnv(vm);
  if (!env) return JNI_ERR;
  gVm = vm;
  if (!keepClass(env, kGameLib)) return JNI_ERR;
  const jint count = static_cast<jint>(std::size(kNatives));
  if (env->RegisterNatives(gClasses.front().cls, kNatives, count) != JNI_OK) {
    engine::clearException(env, std::string("RegisterNatives ") + kGameLib);
    return JNI_ERR;
  }
  // The player class carries the host's answers; without it the game still plays, unanswered.
  // Its answer method is bound now, so that an answer sent before create is dropped with a
  // line rather than thrown back into the host.
  const engine::JavaPlayer player;
  if (keepClass(env, player.playerClass)) {
    engine::JniBridge::registerAnswers(env, gClasses.back().cls, player);
  }
  return JNI_VERSION_1_6;
}

void onUnload(JavaVM* vm) {
  delete gGame.exchange(nullptr);
  JNIEnv* env = loadingEnv(vm);
  if (!env) return;
  setHostLog(vm, env, nullptr);
  for (const engine::KnownClass& k : gClasses) env->DeleteGlobalRef(k.cls);
  gClasses.clear();
  gVm = nullptr;
}

}  // namespace phone
