#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/sim/scenario.h"

namespace sim {

/// Everything one headless run needs; command-line values override the scenario's set-up.
struct RunConfig {
  Scenario scenario;
  std::string scenarioFile = "<none>";
  std::optional<std::string> eventsPath;  ///< "-" for standard output
  std::optional<std::filesystem::path> dataDir;
  /// Settings file; without it the built-in defaults, so runs do not depend on the machine.
  std::optional<std::filesystem::path> settingsFile;
  std::optional<double> seconds;
  std::optional<std::uint64_t> seed;
  std::optional<engine::LocalDateTime> clock;
  std::optional<std::string> scene;
  std::optional<bool> manualHost;
  bool autoplay = false;
  /// `--autoplay=human`: a modelled person of this skill plays instead of the bot.
  std::optional<std::string> humanSkill;
};

/// Runs the scenario at exactly 60 frames per second of unscaled time. Returns the process
/// exit code: 0 after a normal run or quit, 2 for a bad scenario, 1 for an internal error.
int run(const RunConfig& config);

}  // namespace sim
