#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/math/math.h"

namespace sim {

/// What a timed line does, read once from its words.
namespace command {
struct Press {
  engine::vec2 point;
};
struct Move {
  engine::vec2 point;
};
struct Release {
  engine::vec2 point;
};
/// Press and release on where the named object shows.
struct Tap {
  std::string object;
};
struct Back {};
/// A host answer to the SDK listener's operation `callback`.
struct HostAnswer {
  std::string callback;
  std::string message;
};
/// A public operation of a named object, with its text argument (empty when none).
struct Call {
  std::string object;
  std::string operation;
  std::string text;
};
/// One bot shot, a scoring one or one well clear of the basket.
struct Shoot {
  bool miss = false;
};
struct SetClock {
  engine::LocalDateTime time;
};
struct Quit {};
/// Ends the run before the frame it falls in.
struct Stop {};
}  // namespace command

using Command = std::variant<command::Press, command::Move, command::Release, command::Tap,
                             command::Back, command::HostAnswer, command::Call, command::Shoot,
                             command::SetClock, command::Quit, command::Stop>;

/// One `at T ...` line of a scenario.
struct TimedLine {
  double at = 0;
  Command command;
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

/// A scenario that could not be read: "FILE:LINE: what is wrong" or "FILE: why unreadable".
struct ScenarioError {
  std::string message;
};

/// The latest time a line may name, and the longest run: a day of play.
inline constexpr double kMaxScenarioSeconds = 86400;
/// The largest scenario file read; a longer one is refused rather than read without bound.
inline constexpr std::size_t kMaxScenarioBytes = std::size_t{16} << 20;

/// Parses scenario text; `file` names it in error messages. The first bad line is reported.
std::variant<Scenario, ScenarioError> parseScenario(std::string_view text, const std::string& file);

/// Reads and parses a scenario file (a leading byte-order mark is skipped); a file that is
/// missing, a directory, unreadable or over kMaxScenarioBytes is an error naming why.
std::variant<Scenario, ScenarioError> readScenario(const std::filesystem::path& file);

}  // namespace sim
