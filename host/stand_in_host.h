#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/bridge/java_bridge.h"
#include "host/stand_in_config.h"

namespace engine {
class App;
}

namespace host {

/// What the stand-in host shows over the game.
enum class Screen { None, LoginSheet, RewardedVideo, ExitConfirmation };

struct ScreenState {
  Screen screen = Screen::None;
  double remainingSeconds = 0;  ///< until the video ends or the sheet confirms itself
};

/// The in-process stand-in for the phone's host activity and publisher SDK. The SDK reaches it
/// as its Java bridge (the activity is the host itself); it sees nothing but those calls and
/// answers only with host messages, later, on its own clock of unscaled seconds. Main thread.
class StandInHost : public engine::JavaBridge {
 public:
  explicit StandInHost(StandInHostConfig config, engine::JavaPlayer player = {});

  engine::JavaClassHandle findClass(std::string_view name) override;
  engine::JavaObjectHandle getStaticObjectField(engine::JavaClassHandle cls, std::string_view name,
                                                std::string_view signature) override;

  /// Moves the host's clock to `unscaledNow` and sends what is due by then. Call once per
  /// frame, before the frame runs.
  void tick(double unscaledNow);

  /// The screen on top now.
  ScreenState screen() const;
  /// The player accepts the login sheet or the exit confirmation; ignored otherwise.
  void confirm();
  /// The player refuses the login sheet or the exit confirmation; ignored otherwise.
  void cancel();
  /// The player closes the rewarded video before its end: it answers 3 alone.
  void closeVideo();

  /// Sends `message` to the listener operation `method` of the registered object now, as the
  /// SDK would (the runner's manual answers). Logged and dropped before any registration.
  void answer(const std::string& method, const std::string& message);

  /// Where the more-games page is opened (the app's link opener).
  void setPageOpener(std::function<void(const std::string&)> opener) {
    opener_ = std::move(opener);
  }
  /// The object name the game registered; absent before that.
  const std::optional<std::string>& engineObjectName() const { return objectName_; }
  const StandInHostConfig& config() const { return config_; }

 protected:
  void invokeVoid(engine::JavaObjectHandle object, std::string_view method,
                  std::span<const engine::JavaArg> args) override;

 private:
  struct Pending {
    double due;
    std::string method;
    std::string message;
  };
  struct Shown {
    Screen screen;
    double remaining;
  };

  void later(std::string method, std::string message);
  void show(Screen screen);
  void finishFront(bool accepted);
  void advanceScreens(double dt);
  static std::optional<std::string> text(std::span<const engine::JavaArg> args, std::size_t i);

  StandInHostConfig config_;
  std::function<void(const std::string&)> opener_;
  std::optional<std::string> objectName_;
  std::optional<std::string> accountId_;
  std::vector<Pending> pending_;
  std::deque<Shown> screens_;  ///< the front one is showing; the others wait their turn
  double now_ = 0;
};

/// Builds the stand-in host for `app`: answers into its message queue, pages through its link
/// opener; installs it as the engine's Java bridge and returns it (alive until replaced).
/// Uninstall it (engine::setJavaBridge(nullptr)) before `app` goes.
StandInHost& installStandInHost(engine::App& app, StandInHostConfig config);

}  // namespace host
