// Costs of the SDK bridge: the role record's JSON, a host call and an answer's round trip
// through the real JVM, and the in-process stand-in host.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/app/host_messages.h"
#include "engine/bridge/jni/desktop_jvm.h"
#include "engine/bridge/jni/jni_bridge.h"
#include "host/stand_in_host.h"
#include "sdk/game_role_info.h"

namespace {

GameRoleInfo sampleRole() {
  return {"vl0123456789abcdef", "vl0123456789abcdef", "1", "1767607201", "0", "0", "0", "0", "无"};
}

void BM_RoleJson(benchmark::State& state) {
  const GameRoleInfo role = sampleRole();
  for (auto _ : state) benchmark::DoNotOptimize(role.toJson());
}
BENCHMARK(BM_RoleJson);

// One Java activity for the process, answering into `queue`.
struct Jvm {
  Jvm() {
    JavaVM* vm = engine::desktopJvm({"-Djava.class.path=" HOOPS_HOST_CLASSES});
    void* raw = nullptr;
    vm->GetEnv(&raw, JNI_VERSION_1_6);
    // A JNIEnv belongs to the thread it was obtained on, so the benchmarks that use `env` must run
    // on the thread that first calls get().
    env = static_cast<JNIEnv*>(raw);
    jclass cls = env->FindClass("com/hoops/host/HostActivity");
    jmethodID start = env->GetStaticMethodID(
        cls, "start", "(Ljava/lang/String;Ljava/lang/String;)Lcom/hoops/host/HostActivity;");
    jstring id = env->NewStringUTF("bench");
    // The global reference keeps the activity usable from later benchmarks, since a local one is
    // tied to the thread and frame that created it.
    activityObject = env->NewGlobalRef(env->CallStaticObjectMethod(cls, start, id, id));
    awaitAnswers = env->GetMethodID(cls, "awaitAnswers", "()V");
    bridge = std::make_unique<engine::JniBridge>(vm, engine::JavaPlayer{});
    // The queue is connected before the first call, so a receiver is in place for whatever the
    // calls answer.
    bridge->connect(&queue);
    activity = bridge->getStaticObjectField(bridge->findClass("com/hoops/host/HostPlayer"),
                                            "currentActivity", "Lcom/hoops/host/HostActivity;");
    const std::vector<engine::JavaArg> name{std::optional<std::string>("ADManager")};
    bridge->callVoid(activity, "setEngineObjectName", name);
  }
  JNIEnv* env = nullptr;
  jobject activityObject = nullptr;
  jmethodID awaitAnswers = nullptr;
  engine::HostMessageQueue queue;
  std::unique_ptr<engine::JniBridge> bridge;
  engine::JavaObjectHandle activity;

  static Jvm& get() {
    // JNI allows one JVM per process, so the fixture is shared. It is never deleted, which means
    // no bridge or reference teardown runs at exit.
    static Jvm* jvm = new Jvm();
    return *jvm;
  }
};

void BM_JniCallWithText(benchmark::State& state) {
  Jvm& jvm = Jvm::get();
  // The JSON is built once outside the loop, so the timing covers passing the text and not making
  // it.
  const std::vector<engine::JavaArg> args{std::optional<std::string>(sampleRole().toJson())};
  for (auto _ : state) jvm.bridge->callVoid(jvm.activity, "SDK_GameRoleLogin", args);
}
BENCHMARK(BM_JniCallWithText)->Iterations(20000);

// A request, the stand-in's two answers from its callback thread, and their arrival in the
// queue the main thread takes.
void BM_JniAnswerRoundTrip(benchmark::State& state) {
  Jvm& jvm = Jvm::get();
  const std::vector<engine::JavaArg> args{std::optional<std::string>("rewardAD"),
                                          std::optional<std::string>("pos_2")};
  for (auto _ : state) {
    jvm.bridge->callVoid(jvm.activity, "showAd", args);
    // Answers come from another thread; without this wait, take() could run before they reach the
    // queue.
    jvm.env->CallVoidMethod(jvm.activityObject, jvm.awaitAnswers);
    benchmark::DoNotOptimize(jvm.queue.take());
  }
}
BENCHMARK(BM_JniAnswerRoundTrip)->Iterations(20000);

void BM_StandInCallAndTick(benchmark::State& state) {
  engine::HostMessageQueue queue;
  host::StandInHostConfig config;
  config.videoSeconds = 0;
  host::StandInHost host(config);
  host.connect(&queue);
  const auto activity =
      host.getStaticObjectField(host.findClass("com/hoops/host/HostPlayer"), "currentActivity",
                                "Lcom/hoops/host/HostActivity;");
  const std::vector<engine::JavaArg> name{std::optional<std::string>("ADManager")};
  host.callVoid(activity, "setEngineObjectName", name);
  const std::vector<engine::JavaArg> args{std::optional<std::string>("rewardAD"),
                                          std::optional<std::string>("pos_2")};
  double now = 0;
  for (auto _ : state) {
    host.callVoid(activity, "showAd", args);
    // Time is simulated: every iteration moves the clock on by a 60th of a second without
    // sleeping.
    host.tick(now += 1.0 / 60.0);
    benchmark::DoNotOptimize(queue.take());
  }
}
BENCHMARK(BM_StandInCallAndTick);

}  // namespace

BENCHMARK_MAIN();
