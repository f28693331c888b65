#pragma once

#include <jni.h>

namespace phone {

class PhoneGame;

/// The game the host created, when `call` comes from the thread that created it. Otherwise
/// null, with a log line that goes to the log sink and touches nothing of the game: the game is
/// single-threaded, and its frames may be running on that other thread right now.
PhoneGame* liveGame(const char* call);

/// What the library does when the host loads it, on the loading thread: keeps the classes the
/// game's Java bridge needs and registers the natives of GameLib and of the host's player class.
/// The JNI version, or JNI_ERR.
jint onLoad(JavaVM* vm);
/// Ends a game still running and lets go of what onLoad kept.
void onUnload(JavaVM* vm);

}  // namespace phone
