// The phone library as its tests load it: the game, and the probes of
// com.hoops.phonetest.GameProbe that tell an automated player where to touch. The library the
// phone ships is built without them (phone/jni_load.cpp).
#include <jni.h>

#include <initializer_list>
#include <iterator>
#include <optional>

#include "app/sim/bot.h"
#include "app/sim/scenario_driver.h"
#include "engine/bridge/jni/jni_text.h"
#include "phone/jni_entry.h"
#include "phone/phone_game.h"

namespace {

constexpr const char* kProbe = "com/hoops/phonetest/GameProbe";

jfloatArray floats(JNIEnv* env, std::initializer_list<float> values) {
  jfloatArray out = env->NewFloatArray(static_cast<jsize>(values.size()));
  if (out) env->SetFloatArrayRegion(out, 0, static_cast<jsize>(values.size()), values.begin());
  return out;
}

// {press x, press y, release x, release y, swipe frames} in surface pixels, or null.
jfloatArray JNICALL aim(JNIEnv* env, jclass) {
  phone::PhoneGame* game = phone::liveGame("aim");
  if (!game) return nullptr;
  const auto plan = sim::Bot(game->app()).plan(false);
  if (!plan) return nullptr;
  const engine::vec2 press = game->toSurface(plan->press);
  const engine::vec2 release = game->toSurface(plan->release);
  return floats(env,
                {press.x, press.y, release.x, release.y, static_cast<float>(plan->swipeFrames)});
}

// {x, y} in surface pixels, or null.
jfloatArray JNICALL locate(JNIEnv* env, jclass, jstring name) {
  phone::PhoneGame* game = phone::liveGame("locate");
  if (!game) return nullptr;
  const auto at = sim::touchPointOf(game->app(), engine::fromJava(env, name));
  if (!at) return nullptr;
  const engine::vec2 surface = game->toSurface(*at);
  return floats(env, {surface.x, surface.y});
}

const JNINativeMethod kProbes[] = {
    {const_cast<char*>("aim"), const_cast<char*>("()[F"), reinterpret_cast<void*>(&aim)},
    {const_cast<char*>("locate"), const_cast<char*>("(Ljava/lang/String;)[F"),
     reinterpret_cast<void*>(&locate)},
};

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  const jint version = phone::onLoad(vm);
  if (version == JNI_ERR) return JNI_ERR;
  void* raw = nullptr;
  if (vm->GetEnv(&raw, version) != JNI_OK) return JNI_ERR;
  auto* env = static_cast<JNIEnv*>(raw);
  jclass probe = env->FindClass(kProbe);
  if (engine::clearException(env, kProbe) || !probe) return JNI_ERR;
  const jint count = static_cast<jint>(std::size(kProbes));
  const jint result = env->RegisterNatives(probe, kProbes, count);
  env->DeleteLocalRef(probe);
  if (engine::clearException(env, kProbe) || result != JNI_OK) return JNI_ERR;
  return version;
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) { phone::onUnload(vm); }
