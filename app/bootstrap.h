#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/settings.h"
#include "engine/math/math.h"

namespace engine {
class App;
}
namespace host {
class StandInHost;
}

namespace hoops {

/// How an executable starts the game.
struct LaunchOptions {
  std::filesystem::path dataDir;  ///< empty: preferences in memory only
  std::uint64_t seed = 1;
  engine::vec2 screen{1080, 1920};
  /// Links and the stand-in host's answers (`host.automatic` false is `--host manual`).
  Settings settings;
};

/// The start-up every frontend shares (the desktop, the runner, the web page and the phone)
/// before it installs its Java bridge and opens a scene: every scene registered, the storage
/// notice kept across scenes, the links' settings, and the host's answers taken in through the
/// SDK's message filter.
void startUp(engine::App& app, const Settings& settings);

/// The whole application as the desktop, the runner and the web page run it: the shared
/// start-up with the stand-in host as the SDK's Java bridge.
class Game {
 public:
  explicit Game(const LaunchOptions& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::App& app() { return *app_; }
  host::StandInHost& host() { return *host_; }
  /// Opens a scene as the app would hold it (the first scene when empty).
  bool open(const std::string& scene);
  /// Lets the host answer what is due, then runs one frame.
  void frame(float dt);
  /// Delivers a host answer to the SDK listener's operation `callback`, as the host would.
  void deliverHostAnswer(const std::string& callback, const std::string& message);

 private:
  std::unique_ptr<engine::App> app_;
  host::StandInHost* host_ = nullptr;
};

}  // namespace hoops
