#pragma once

#include <jni.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/bridge/jni/jni_bridge.h"
#include "engine/math/math.h"
#include "phone/event_feed.h"
#include "phone/touch_feed.h"

namespace engine {
class App;
}

namespace phone {

/// What the host activity hands the game when it creates it.
struct Launch {
  std::filesystem::path dataDir;  ///< the app's private files directory
  std::string settingsJson;       ///< the settings file's members; empty for the defaults
  engine::vec2 surface{1080, 1920};
  std::uint64_t seed = 1;
};

/// The game as a phone's activity drives it: created with the activity, stepped by its frame
/// callback, fed its touches and back key, paused and resumed with it. The publisher SDK lives
/// on the host's side and is reached through the JNI bridge. Everything runs on the thread
/// that created the game.
class PhoneGame {
 public:
  PhoneGame(JavaVM* vm, const std::vector<engine::KnownClass>& classes, const Launch& launch);
  ~PhoneGame();
  PhoneGame(const PhoneGame&) = delete;
  PhoneGame& operator=(const PhoneGame&) = delete;

  /// One frame of `seconds` of real time; nothing while paused. A time that is not a positive
  /// number is logged and skipped; a long stall counts as a quarter of a second, so the game
  /// never leaps after the phone was busy.
  void frame(float seconds);
  void touch(int action, int pointerId, float x, float y) {
    touches_.touch(action, pointerId, x, y);
  }
  void back();
  /// The activity goes to the background: game time stops and the saved record is made
  /// durable, since the phone may end the process without a further call.
  void pause();
  void resume();
  bool quitRequested() const;

  /// An engine screen point (origin bottom left) in surface pixels from the top left.
  engine::vec2 toSurface(engine::vec2 screen) const {
    return {screen.x, surfaceHeight_ - screen.y};
  }
  engine::App& app() { return *app_; }

  /// Collects the engine's events for takeEvents() while on.
  void watchEvents(bool on);
  std::string takeEvents() { return events_.take(); }

 private:
  std::unique_ptr<engine::App> app_;
  engine::JniBridge* bridge_ = nullptr;
  TouchFeed touches_;
  EventFeed events_;
  bool watching_ = false;
  bool paused_ = false;
  float surfaceHeight_;
};

}  // namespace phone
