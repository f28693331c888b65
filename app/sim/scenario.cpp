/*
 * Turns scenario text into a Scenario, or into one error that names the file and line.
 * parseScenario walks the lines: those starting with `at` go to parseTimed, which finds the
 * command's reader in a table and lets it turn the remaining words into a Command, and the others
 * go to parseSetup. Both report through a shared Parser, whose first error ends the loop and
 * replaces the result. Timed lines are sorted once at the end, so a file may list them in any
 * order.
 */
#include "app/sim/scenario.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "app/numbers.h"
#include "app/text_file.h"

namespace sim {
namespace {

using hoops::parseInteger;
using hoops::parseNumber;

constexpr float kMaxScreenSide = 16384;

// Stripping "\r" as well lets files with CRLF line ends parse like those with LF. A blank input
// gives an empty view.
std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

/// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view nextWord(std::string_view& rest) {
  // With "1.5  tap Play" the word is "1.5" and `rest` becomes "tap Play". When nothing is left,
  // both are empty, which callers use as the sign of a missing word. The views point into the
  // scenario text, so whatever is kept must be copied into a string.
  rest = trim(rest);
  const auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
  return word;
}

std::vector<std::string_view> words(std::string_view rest) {
  std::vector<std::string_view> out;
  while (!trim(rest).empty()) out.push_back(nextWord(rest));
  return out;
}

// Error state shared by the readers of one parse. `line` must be current before a reader runs,
// since fail() puts it in the message.
struct Parser {
  const std::string& file;
  int line = 0;
  std::optional<ScenarioError> error;

  // Keeps the first error and ignores later ones. It returns false so that a bool parser can
  // report and leave in one statement.
  bool fail(const std::string& what) {
    if (!error) error = ScenarioError{file + ":" + std::to_string(line) + ": " + what};
    return false;
  }
};

bool needCount(Parser& p, std::string_view cmd, std::size_t got, std::size_t count) {
  if (got == count) return true;
  return p.fail("'" + std::string(cmd) + "' takes " + std::to_string(count) + " argument" +
                (count == 1 ? "" : "s") + ", got " + std::to_string(got));
}

// Needs exactly two words and reads both as numbers; the error quotes the first word that is not
// one. Also used for `screen`, where the pair is a width and a height.
std::optional<engine::vec2> point(Parser& p, std::string_view cmd, std::string_view rest) {
  const auto args = words(rest);
  if (!needCount(p, cmd, args.size(), 2)) return std::nullopt;
  engine::vec2 out;
  for (int i = 0; i < 2; ++i) {
    const auto v = parseNumber(args[static_cast<std::size_t>(i)]);
    if (!v) {
      p.fail("'" + std::string(cmd) + "' needs two numbers, not '" +
             std::string(args[static_cast<std::size_t>(i)]) + "'");
      return std::nullopt;
    }
    out[i] = static_cast<float>(*v);
  }
  return out;
}

/// Reads one command's words (after the command name) into a command; nothing on error.
using CommandReader = std::function<std::optional<Command>(Parser&, std::string_view rest)>;

// Builds a reader for a command type that is made from a single point. The lambda keeps `name` as
// a view, so the name must outlive the reader; the table below passes string literals.
template <class C>
CommandReader pointCommand(std::string_view name) {
  return [name](Parser& p, std::string_view rest) -> std::optional<Command> {
    if (auto at = point(p, name, rest)) return C{*at};
    return std::nullopt;
  };
}

// Commands without arguments still check for stray words, so "quit now" is an error instead of a
// plain quit.
template <class C>
CommandReader bareCommand(std::string_view name) {
  return [name](Parser& p, std::string_view rest) -> std::optional<Command> {
    if (!needCount(p, name, words(rest).size(), 0)) return std::nullopt;
    return C{};
  };
}

std::optional<Command> readTap(Parser& p, std::string_view rest) {
  const auto args = words(rest);
  if (!needCount(p, "tap", args.size(), 1)) return std::nullopt;
  return command::Tap{std::string(args[0])};
}

// Only the callback name is split off. The message is the rest of the line with its inner spacing
// intact, so it may contain blanks.
std::optional<Command> readHost(Parser& p, std::string_view rest) {
  const std::string_view callback = nextWord(rest);
  if (callback.empty() || rest.empty()) {
    p.fail("'host' needs a callback name and a message");
    return std::nullopt;
  }
  return command::HostAnswer{std::string(callback), std::string(rest)};
}

// The text after the operation is optional and kept whole: "call Shop buy red ball" gives object
// "Shop", operation "buy" and text "red ball".
std::optional<Command> readCall(Parser& p, std::string_view rest) {
  const std::string_view object = nextWord(rest);
  const std::string_view op = nextWord(rest);
  if (object.empty() || op.empty()) {
    p.fail("'call' needs an object and an operation");
    return std::nullopt;
  }
  return command::Call{std::string(object), std::string(op), std::string(rest)};
}

std::optional<Command> readShoot(Parser& p, std::string_view rest) {
  const auto args = words(rest);
  if (args.empty()) return command::Shoot{false};
  if (args.size() == 1 && args[0] == "miss") return command::Shoot{true};
  p.fail("'shoot' takes nothing or 'miss'");
  return std::nullopt;
}

std::optional<Command> readClock(Parser& p, std::string_view rest) {
  const auto args = words(rest);
  // The date and the time arrive as two words and are joined with one blank, so extra blanks
  // between them do no harm here.
  if (args.size() == 2) {
    if (auto c = engine::LocalDateTime::parse(std::string(args[0]) + " " + std::string(args[1]))) {
      return command::SetClock{*c};
    }
  }
  p.fail("'clock' needs YYYY-MM-DD HH:MM:SS");
  return std::nullopt;
}

// Maps each command name to its reader. The table is built on the first call and then reused; a
// new command needs an entry here and a branch in ScenarioDriver::apply.
const std::vector<std::pair<std::string_view, CommandReader>>& commandReaders() {
  static const std::vector<std::pair<std::string_view, CommandReader>> readers = {
      {"press", pointCommand<command::Press>("press")},
      {"move", pointCommand<command::Move>("move")},
      {"release", pointCommand<command::Release>("release")},
      {"tap", readTap},
      {"back", bareCommand<command::Back>("back")},
      {"host", readHost},
      {"call", readCall},
      {"shoot", readShoot},
      {"clock", readClock},
      {"quit", bareCommand<command::Quit>("quit")},
      {"stop", bareCommand<command::Stop>("stop")},
  };
  return readers;
}

// Reads "at TIME COMMAND ..." after the `at`. The line is added only once its time, name and
// arguments have all been accepted, and it keeps its line number for messages logged while the
// game runs.
bool parseTimed(Parser& p, std::string_view rest, Scenario& out) {
  const std::string_view timeWord = nextWord(rest);
  const auto at = parseNumber(timeWord);
  if (!at || *at < 0 || *at > kMaxScenarioSeconds) {
    return p.fail("'at' needs a time from 0 to 86400 seconds, not '" + std::string(timeWord) + "'");
  }
  const std::string_view name = nextWord(rest);
  if (name.empty()) return p.fail("'at " + std::string(timeWord) + "' has no command");
  const auto& readers = commandReaders();
  const auto reader =
      std::find_if(readers.begin(), readers.end(), [&](const auto& r) { return r.first == name; });
  if (reader == readers.end()) return p.fail("unknown command '" + std::string(name) + "'");
  auto command = reader->second(p, rest);
  if (!command) return false;
  out.timed.push_back(TimedLine{*at, std::move(*command), p.line});
  return true;
}

// Handles the set-up lines. A repeated seed, clock, scene, host or screen line replaces the
// earlier value, while `pref` lines add up in file order, so the last one for a key is written
// last.
bool parseSetup(Parser& p, std::string_view keyword, std::string_view rest, Scenario& out) {
  if (keyword == "seed") {
    auto v = parseInteger(rest);
    if (!v || *v < 0) return p.fail("'seed' needs a non-negative whole number");
    out.seed = static_cast<std::uint64_t>(*v);
  } else if (keyword == "clock") {
    auto c = engine::LocalDateTime::parse(rest);
    if (!c) return p.fail("'clock' needs YYYY-MM-DD HH:MM:SS");
    out.clock = *c;
  } else if (keyword == "scene") {
    if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos) {
      return p.fail("'scene' needs one scene name");
    }
    out.scene = std::string(rest);
    // Whether the scene exists is not known until a game has been built, so the line number is
    // kept for Session::open to report.
    out.sceneLine = p.line;
  } else if (keyword == "host") {
    if (rest != "auto" && rest != "manual") return p.fail("'host' is 'auto' or 'manual'");
    out.manualHost = rest == "manual";
  } else if (keyword == "screen") {
    const auto size = point(p, "screen", rest);
    if (!size) return false;
    if (size->x < 1 || size->y < 1 || size->x > kMaxScreenSide || size->y > kMaxScreenSide) {
      return p.fail("'screen' needs a width and height from 1 to 16384");
    }
    out.screen = std::make_pair(size->x, size->y);
  } else if (keyword == "pref") {
    const std::string_view type = nextWord(rest);
    const std::string_view key = nextWord(rest);
    if ((type != "int" && type != "text") || key.empty()) {
      return p.fail("'pref' is 'pref int KEY VALUE' or 'pref text KEY TEXT'");
    }
    PresetPref pref{std::string(key), type == "int", 0, {}, p.line};
    if (pref.isInt) {
      auto v = parseInteger(rest);
      // The range is checked before the narrowing cast, which would otherwise change the number
      // silently: 2147483648 is refused, 2147483647 accepted.
      if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return p.fail("'pref int' needs a 32-bit whole number");
      pref.intValue = static_cast<std::int32_t>(*v);
    } else {
      // The text may be empty, so "pref text KEY" presets an empty string.
      pref.textValue = std::string(rest);
    }
    out.prefs.push_back(std::move(pref));
  } else {
    return p.fail("unknown line '" + std::string(keyword) + "'");
  }
  return true;
}

}  // namespace

std::variant<Scenario, ScenarioError> parseScenario(std::string_view text,
                                                    const std::string& file) {
  Scenario out;
  Parser p{file};
  std::size_t pos = 0;
  while (pos <= text.size() && !p.error) {
    const auto nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // Moving past the end marks the last line as done. For "a\nb" `pos` goes 0, 2, 4 and the loop
    // stops, as 4 exceeds the size of 3. Text ending in a newline yields one more empty line,
    // which is skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++p.line;
    // A comment is a whole line: messages and texts may themselves hold '#'.
    std::string_view rest = trim(raw);
    if (rest.empty() || rest.front() == '#') continue;
    const std::string_view keyword = nextWord(rest);
    if (keyword == "at") {
      // The returned flag can be ignored, because a failure has set `p.error` and the loop
      // condition tests that.
      parseTimed(p, rest, out);
    } else {
      parseSetup(p, keyword, rest, out);
    }
  }
  if (p.error) return *p.error;
  // The sort must be stable: lines with equal times run in file order, so a press written before a
  // release at the same time stays before it.
  std::stable_sort(out.timed.begin(), out.timed.end(),
                   [](const TimedLine& a, const TimedLine& b) { return a.at < b.at; });
  return out;
}

std::variant<Scenario, ScenarioError> readScenario(const std::filesystem::path& file) {
  auto text = hoops::readTextFile(file, kMaxScenarioBytes);
  if (const auto* problem = std::get_if<hoops::FileProblem>(&text)) {
    return ScenarioError{file.string() + ": cannot read the scenario: " + problem->what};
  }
  return parseScenario(std::get<std::string>(text), file.string());
}

}  // namespace sim
