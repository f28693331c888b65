// The library's entry points, the only symbols it exports: a phone's activity loads it with
// System.loadLibrary("hoops") and drives it through com.hoops.phone.GameLib.
#include <jni.h>

#include "phone/jni_entry.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return phone::onLoad(vm); }

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) { phone::onUnload(vm); }
