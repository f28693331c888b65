#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/clock/date_time.h"

namespace sim {

/// One `at T ...` line of a scenario.
struct TimedLine {
  double at = 0;
  std::string command;  ///< press move release tap back host call shoot clock quit stop
  std::vector<std::string>
      args;  ///< words; for `host` and `call` the last one is the rest of the line
  int line = 0;
};

struct PresetPref {
  std::string key;
  bool isInt = false;
  std::int32_t intValue = 0;
  std::string textValue;
  int line = 0;
};

/// A parsed scenario: set-up applied before the first frame, then timed lines in time order.
struct Scenario {
  std::optional<std::uint64_t> seed;
  std::optional<engine::LocalDateTime> clock;
  std::optional<std::string> scene;
  int sceneLine = 0;
  std::optional<bool> manualHost;
  std::optional<std::pair<float, float>> screen;
  std::vector<PresetPref> prefs;
  std::vector<TimedLine> timed;  ///< sorted by time, file order kept for equal times

  double lastTime() const { return timed.empty() ? -1 : timed.back().at; }
};

/// A scenario that could not be read: "FILE:LINE: what is wrong".
struct ScenarioError {
  std::string message;
};

/// Parses scenario text; `file` names it in error messages. The first bad line is reported.
std::variant<Scenario, ScenarioError> parseScenario(std::string_view text, const std::string& file);

/// Reads a number the way the scenario and the command line do: the whole word or nothing.
std::optional<double> parseNumber(std::string_view word);
std::optional<std::int64_t> parseInteger(std::string_view word);

}  // namespace sim
