#include "app/sim/scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace sim {
namespace {

std::string_view trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

/// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view nextWord(std::string_view& rest) {
  rest = trim(rest);
  const auto end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : trim(rest.substr(end));
  return word;
}

std::vector<std::string> words(std::string_view rest) {
  std::vector<std::string> out;
  while (!trim(rest).empty()) out.emplace_back(nextWord(rest));
  return out;
}

struct Parser {
  const std::string& file;
  int line = 0;
  std::optional<ScenarioError> error;

  bool fail(const std::string& what) {
    if (!error) error = ScenarioError{file + ":" + std::to_string(line) + ": " + what};
    return false;
  }
};

bool needCount(Parser& p, const std::string& cmd, const std::vector<std::string>& args,
               std::size_t count) {
  if (args.size() == count) return true;
  return p.fail("'" + cmd + "' takes " + std::to_string(count) + " argument" +
                (count == 1 ? "" : "s") + ", got " + std::to_string(args.size()));
}

bool checkPoint(Parser& p, const std::string& cmd, const std::vector<std::string>& args) {
  if (!needCount(p, cmd, args, 2)) return false;
  for (const auto& a : args) {
    auto v = parseNumber(a);
    if (!v || !std::isfinite(*v)) return p.fail("'" + cmd + "' needs two numbers, not '" + a + "'");
  }
  return true;
}

bool parseTimed(Parser& p, std::string_view rest, Scenario& out) {
  const std::string_view timeWord = nextWord(rest);
  const auto at = parseNumber(timeWord);
  if (!at || *at < 0 || !std::isfinite(*at)) {
    return p.fail("'at' needs a time in seconds, not '" + std::string(timeWord) + "'");
  }
  TimedLine t;
  t.at = *at;
  t.line = p.line;
  t.command = std::string(nextWord(rest));
  const std::string& c = t.command;
  if (c.empty()) return p.fail("'at " + std::string(timeWord) + "' has no command");
  if (c == "host") {
    const std::string_view callback = nextWord(rest);
    if (callback.empty() || rest.empty())
      return p.fail("'host' needs a callback name and a message");
    t.args = {std::string(callback), std::string(rest)};
  } else if (c == "call") {
    const std::string_view object = nextWord(rest);
    const std::string_view op = nextWord(rest);
    if (object.empty() || op.empty()) return p.fail("'call' needs an object and an operation");
    t.args = {std::string(object), std::string(op)};
    if (!rest.empty()) t.args.emplace_back(rest);
  } else {
    t.args = words(rest);
    if (c == "press" || c == "move" || c == "release") {
      if (!checkPoint(p, c, t.args)) return false;
    } else if (c == "tap") {
      if (!needCount(p, c, t.args, 1)) return false;
    } else if (c == "back" || c == "quit" || c == "stop") {
      if (!needCount(p, c, t.args, 0)) return false;
    } else if (c == "shoot") {
      if (!(t.args.empty() || (t.args.size() == 1 && t.args[0] == "miss"))) {
        return p.fail("'shoot' takes nothing or 'miss'");
      }
    } else if (c == "clock") {
      const std::string joined = t.args.size() == 2 ? t.args[0] + " " + t.args[1] : "";
      if (!engine::LocalDateTime::parse(joined)) return p.fail("'clock' needs YYYY-MM-DD HH:MM:SS");
      t.args = {joined};
    } else {
      return p.fail("unknown command '" + c + "'");
    }
  }
  out.timed.push_back(std::move(t));
  return true;
}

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
    out.sceneLine = p.line;
  } else if (keyword == "host") {
    if (rest != "auto" && rest != "manual") return p.fail("'host' is 'auto' or 'manual'");
    out.manualHost = rest == "manual";
  } else if (keyword == "screen") {
    auto args = words(rest);
    if (!checkPoint(p, "screen", args)) return false;
    const float w = static_cast<float>(*parseNumber(args[0]));
    const float h = static_cast<float>(*parseNumber(args[1]));
    if (w < 1 || h < 1) return p.fail("'screen' needs a positive width and height");
    out.screen = std::make_pair(w, h);
  } else if (keyword == "pref") {
    const std::string_view type = nextWord(rest);
    const std::string_view key = nextWord(rest);
    if ((type != "int" && type != "text") || key.empty()) {
      return p.fail("'pref' is 'pref int KEY VALUE' or 'pref text KEY TEXT'");
    }
    PresetPref pref{std::string(key), type == "int", 0, {}, p.line};
    if (pref.isInt) {
      auto v = parseInteger(rest);
      if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return p.fail("'pref int' needs a 32-bit whole number");
      pref.intValue = static_cast<std::int32_t>(*v);
    } else {
      pref.textValue = std::string(rest);
    }
    out.prefs.push_back(std::move(pref));
  } else {
    return p.fail("unknown line '" + std::string(keyword) + "'");
  }
  return true;
}

}  // namespace

std::optional<double> parseNumber(std::string_view word) {
  double v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (word.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return v;
}

std::optional<std::int64_t> parseInteger(std::string_view word) {
  std::int64_t v = 0;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, v);
  if (word.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return v;
}

std::variant<Scenario, ScenarioError> parseScenario(std::string_view text,
                                                    const std::string& file) {
  Scenario out;
  Parser p{file};
  std::size_t pos = 0;
  while (pos <= text.size() && !p.error) {
    const auto nl = text.find('\n', pos);
    std::string_view raw =
        text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++p.line;
    // A comment is a whole line: messages and texts may themselves hold '#'.
    std::string_view rest = trim(raw);
    if (rest.empty() || rest.front() == '#') continue;
    const std::string_view keyword = nextWord(rest);
    if (keyword == "at") {
      parseTimed(p, rest, out);
    } else {
      parseSetup(p, keyword, rest, out);
    }
  }
  if (p.error) return *p.error;
  std::stable_sort(out.timed.begin(), out.timed.end(),
                   [](const TimedLine& a, const TimedLine& b) { return a.at < b.at; });
  return out;
}

}  // namespace sim
