/*
 * Turns the program's arguments into a CommandLine in one pass from left to right.
 * parseCommandLine matches each word against the known options, takes the following word for those
 * that need a value, and sends numbers and sizes through strict helpers that refuse leftover
 * characters. The first bad word ends the parse with its message in the error string, so a caller
 * gets either a complete result or none.
 */
#include "frontend/desktop/command_line.h"

#include <charconv>
#include <cmath>

namespace frontend {

namespace {

std::optional<double> number(std::string_view word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be the number: "2s" stops at the s and is refused. from_chars also reads
  // "inf" and "nan", which isfinite turns away.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::pair<int, int>> windowSize(std::string_view word) {
  const auto x = word.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0;
  int h = 0;
  const std::string_view ws = word.substr(0, x);
  const std::string_view hs = word.substr(x + 1);
  // The stop position tells whether all characters were used: "540x960x2" leaves "960x2" for the
  // height, which stops at the second x. An empty half stops at its own end too, hence the extra
  // test. A number too large for int leaves 0 behind, which the range check below refuses.
  if (std::from_chars(ws.data(), ws.data() + ws.size(), w).ptr != ws.data() + ws.size() ||
      ws.empty())
    return std::nullopt;
  if (std::from_chars(hs.data(), hs.data() + hs.size(), h).ptr != hs.data() + hs.size() ||
      hs.empty())
    return std::nullopt;
  if (w < 90 || h < 160 || w > 8192 || h > 8192) return std::nullopt;
  return std::pair{w, h};
}

}  // namespace

std::optional<CommandLine> parseCommandLine(std::span<const std::string_view> args,
                                            std::string& error) {
  CommandLine c;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Moves i on to the value, so the loop does not read that word again as an option.
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size()) {
        error = std::string(a) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument further along still fails.
      c.help = true;
    } else if (a == "--mute") {
      c.desktop.mute = true;
    } else if (a == "--screenshot" || a == "--scene" || a == "--scenario" || a == "--data-dir" ||
               a == "--font" || a == "--after" || a == "--size" || a == "--settings") {
      const auto v = value();
      if (!v) return std::nullopt;
      if (a == "--screenshot") {
        c.screenshot = *v;
      } else if (a == "--scene") {
        c.scene = *v;
      } else if (a == "--scenario") {
        c.scenario = *v;
      } else if (a == "--data-dir") {
        c.dataDir = *v;
      } else if (a == "--settings") {
        c.settings = *v;
      } else if (a == "--font") {
        c.desktop.fontFile = *v;
      } else if (a == "--after") {
        const auto s = number(*v);
        // Desktop::screenshot runs 60 frames a second, so the upper limit comes to 216000 frames.
        if (!s || *s < 0 || *s > 3600) {
          error = "--after wants seconds between 0 and 3600, not '" + std::string(*v) + "'";
          return std::nullopt;
        }
        c.screenshotAfter = *s;
      } else {
        const auto size = windowSize(*v);
        if (!size) {
          error = "--size wants WIDTHxHEIGHT (at least 90x160), not '" + std::string(*v) + "'";
          return std::nullopt;
        }
        c.desktop.window.width = size->first;
        c.desktop.window.height = size->second;
      }
    } else {
      error = "unknown argument '" + std::string(a) + "' (see --help)";
      return std::nullopt;
    }
  }
  // Decided after the loop, so the options may come in any order. Hidden also lets Window::open
  // accept a video driver that shows nothing.
  if (!c.screenshot.empty()) {
    c.desktop.window.hidden = true;
    c.desktop.window.vsync = false;
  }
  return c;
}

std::string usage() {
  return "usage: hoops [options]\n"
         "  Plays Hoops in a 9:16 window; the mouse is the finger, Escape or Backspace the back "
         "key.\n"
         "  --mute                 no sound\n"
         "  --size WxH             window size (default 540x960)\n"
         "  --scene NAME           start in scene NAME instead of the first one\n"
         "  --scenario FILE        feed a runner scenario (inputs, host answers) into the game\n"
         "  --data-dir DIR         keep preferences in DIR (default $XDG_DATA_HOME/hoops)\n"
         "  --settings FILE        settings file (default $XDG_CONFIG_HOME/hoops/settings.json)\n"
         "  --font FILE            interface font (default: WenQuanYi Micro Hei via fontconfig)\n"
         "  --screenshot FILE      render offscreen and write a PNG instead of opening a window\n"
         "  --after SECONDS        play this long before the screenshot (default 2)\n";
}

}  // namespace frontend
