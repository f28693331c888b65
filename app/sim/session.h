#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/settings.h"
#include "app/sim/runner.h"

namespace engine {
class App;
}
namespace hoops {
class Game;
}

namespace sim {

class Bot;
class HumanPlayer;
class ScenarioDriver;

/// One game fed by a scenario at exactly 60 frames per second of unscaled time: the single way
/// both executables play a scenario, so that the same file, seed and settings give the same
/// game events in the window and headless.
class Session {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  /// Builds the game with its data in `dataDir` (empty: in memory), the seed and screen of the
  /// config or its scenario, and `settings` (the host answers by itself unless the config or
  /// the scenario says `manual`); then presets the scenario's preferences and clock. Nothing
  /// is opened yet, so that event sinks added now see the first scene load.
  Session(const RunConfig& config, const std::filesystem::path& dataDir, hoops::Settings settings);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Opens the first scene; the reason ("WHERE: unknown scene 'NAME'") when it does not exist.
  std::optional<std::string> open();
  /// Runs the next frame with the scenario lines due at its time; false when a `stop` line
  /// ends the run before it.
  bool frame();
  /// Frames run so far.
  std::int64_t frames() const { return frames_; }

  hoops::Game& game() { return *game_; }
  engine::App& app();
  Bot& bot() { return *bot_; }

 private:
  const RunConfig& config_;
  std::unique_ptr<hoops::Game> game_;
  std::unique_ptr<Bot> bot_;
  std::unique_ptr<HumanPlayer> human_;
  std::unique_ptr<ScenarioDriver> driver_;
  std::int64_t frames_ = 0;
};

}  // namespace sim
