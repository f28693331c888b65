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

/// The whole application as both executables run it: the engine app with every scene
/// registered and the stand-in host wired to the SDK bridge.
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
