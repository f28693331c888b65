/*
 * Builds the app, connects it to Java and steps it for a host activity. Construction runs in a
 * fixed order: the app starts up, the bridge is connected to the app's message queue and
 * installed, and then a scene opens. Afterwards the host's calls go on to the app, and pausing
 * stops the frames alone: touches and the back key still reach the input.
 */
#include "phone/phone_game.h"

#include <algorithm>
#include <cmath>

#include "app/bootstrap.h"
#include "app/settings.h"
#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"
#include "scenes/registry.h"

namespace phone {
namespace {

// After a stall (a phone call, the activity in the background) the game picks up where it
// was instead of running the lost time at once.
constexpr float kLongestFrame = 0.25f;

}  // namespace

PhoneGame::PhoneGame(JavaVM* vm, const std::vector<engine::KnownClass>& classes,
                     const Launch& launch)
    : app_(std::make_unique<engine::App>(
          engine::AppOptions{launch.dataDir, launch.seed, launch.surface})),
      touches_(app_->input(), launch.surface.y),
      surfaceHeight_(launch.surface.y) {
  const hoops::Settings settings = launch.settingsJson.empty()
                                       ? hoops::Settings{}
                                       : hoops::parseSettings(launch.settingsJson, "host settings");
  hoops::startUp(*app_, settings);
  auto bridge = std::make_unique<engine::JniBridge>(vm, engine::JavaPlayer{}, classes);
  // Ownership moves to the engine below, so this raw pointer is good only until the bridge is
  // replaced.
  bridge_ = bridge.get();
  bridge_->connect(&app_->hostMessages());
  engine::setJavaBridge(std::move(bridge));
  scenes::open(*app_, "");
}

PhoneGame::~PhoneGame() {
  // The bridge answers into the app's queue; it goes first.
  engine::setJavaBridge(nullptr);
  // events_ is declared after app_ and so destroyed before it; a sink left registered would
  // dangle.
  if (watching_) app_->events().removeSink(&events_);
}

void PhoneGame::frame(float seconds) {
  if (paused_) return;
  // The negated test also catches NaN, for which seconds > 0 is false.
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    engine::log::warning("frame skipped: elapsed time " + std::to_string(seconds) +
                         " is not a positive number");
    return;
  }
  // A stall of 3 s moves the game on by 0.25 s.
  app_->frame(std::min(seconds, kLongestFrame));
}

void PhoneGame::back() { app_->input().back(); }

void PhoneGame::pause() {
  if (paused_) return;
  paused_ = true;
  app_->prefs().flush();
}

void PhoneGame::resume() { paused_ = false; }

bool PhoneGame::quitRequested() const { return app_->quitRequested(); }

void PhoneGame::watchEvents(bool on) {
  if (on == watching_) return;
  watching_ = on;
  if (on) {
    app_->events().addSink(&events_);
  } else {
    app_->events().removeSink(&events_);
  }
}

}  // namespace phone
