#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "engine/bridge/jni/desktop_jvm.h"
#include "engine/bridge/utf16.h"

namespace testing_support {

/// Test-side access to the Java stand-in host in the process's JVM (started once, with
/// -Xcheck:jni, on the stand-in's class directory).
class JavaHost {
 public:
  static JavaVM* vm() {
    return engine::desktopJvm({"-Djava.class.path=" HOOPS_HOST_CLASSES, "-Xcheck:jni"});
  }
  static JNIEnv* env() {
    void* env = nullptr;
    vm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
  }

  /// Starts a Java activity (the player's current one) answering with these ids.
  JavaHost(const std::string& openId, const std::string& channelId) {
    JNIEnv* e = env();
    jclass cls = e->FindClass("com/hoops/host/HostActivity");
    check(e);
    jmethodID start = e->GetStaticMethodID(
        cls, "start", "(Ljava/lang/String;Ljava/lang/String;)Lcom/hoops/host/HostActivity;");
    check(e);
    jstring open = text(e, openId);
    jstring channel = text(e, channelId);
    jobject local = e->CallStaticObjectMethod(cls, start, open, channel);
    check(e);
    activity_ = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    e->DeleteLocalRef(open);
    e->DeleteLocalRef(channel);
    e->DeleteLocalRef(cls);
  }
  ~JavaHost() { env()->DeleteGlobalRef(activity_); }
  JavaHost(const JavaHost&) = delete;
  JavaHost& operator=(const JavaHost&) = delete;

  /// Every call the activity received, as method(arguments).
  std::vector<std::string> received() const {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(activity_);
    jmethodID m = e->GetMethodID(cls, "received", "()[Ljava/lang/String;");
    check(e);
    auto array = static_cast<jobjectArray>(e->CallObjectMethod(activity_, m));
    check(e);
    std::vector<std::string> out;
    for (jsize i = 0; i < e->GetArrayLength(array); ++i) {
      auto s = static_cast<jstring>(e->GetObjectArrayElement(array, i));
      check(e);
      std::vector<jchar> units(static_cast<std::size_t>(e->GetStringLength(s)));
      e->GetStringRegion(s, 0, static_cast<jsize>(units.size()), units.data());
      out.push_back(engine::utf16ToUtf8(std::u16string(units.begin(), units.end())));
      e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(array);
    e->DeleteLocalRef(cls);
    return out;
  }

  /// Waits until the activity's callback thread has handed over every answer sent so far.
  void awaitAnswers() const { callVoid("awaitAnswers"); }

  /// Holds every later answer on the activity's callback thread until releaseAnswers().
  void holdAnswers() const { callVoid("holdAnswers"); }
  void releaseAnswers() const { callVoid("releaseAnswers"); }

  /// Clears the player's current activity, as an engine without a host would report it.
  static void clearCurrentActivity() {
    JNIEnv* e = env();
    jclass cls = e->FindClass("com/hoops/host/HostPlayer");
    check(e);
    jfieldID f = e->GetStaticFieldID(cls, "currentActivity", "Lcom/hoops/host/HostActivity;");
    check(e);
    e->SetStaticObjectField(cls, f, nullptr);
    e->DeleteLocalRef(cls);
  }

 private:
  /// Calls a parameterless void method of the activity.
  void callVoid(const char* name) const {
    JNIEnv* e = env();
    jclass cls = e->GetObjectClass(activity_);
    jmethodID m = e->GetMethodID(cls, name, "()V");
    check(e);
    e->CallVoidMethod(activity_, m);
    check(e);
    e->DeleteLocalRef(cls);
  }

  static void check(JNIEnv* e) {
    if (e->ExceptionCheck()) {
      e->ExceptionDescribe();
      e->ExceptionClear();
      ADD_FAILURE() << "Java exception in the test's own JNI call";
    }
  }
  static jstring text(JNIEnv* e, const std::string& s) {
    const std::u16string u = engine::utf8ToUtf16(s);
    const std::vector<jchar> units(u.begin(), u.end());
    return e->NewString(units.data(), static_cast<jsize>(units.size()));
  }

  jobject activity_ = nullptr;
};

}  // namespace testing_support
