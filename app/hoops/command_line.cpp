/*
 * Reads the desktop game's arguments into a DesktopCommandLine, on top of the options shared with
 * the headless runner. Callbacks and flags write directly into the result while parseCommandLine
 * runs, and the screenshot's window settings are derived from it afterwards. The size is parsed
 * twice by the same function, once to check it and once to store it, so both steps agree on what
 * is valid.
 */
#include "app/hoops/command_line.h"

#include <charconv>

#include "app/numbers.h"

namespace hoops {
namespace {

// Width and height have their own minimum but share one maximum. The error text of --size repeats
// these numbers and must change with them.
constexpr int kMinWidth = 90;
constexpr int kMinHeight = 160;
constexpr int kMaxSide = 8192;

// Splits at the first 'x', so "540x960" gives {540, 960}. A side out of range gives nothing, as
// does a missing 'x'.
std::optional<std::pair<int, int>> windowSize(std::string_view word) {
  const auto x = word.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto side = [](std::string_view s) -> std::optional<int> {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end must be compared too: in
    // "540x960x2" the second side is "960x2", which stops after 960 and is refused.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
  };
  const auto w = side(word.substr(0, x));
  const auto h = side(word.substr(x + 1));
  if (!w || !h || *w < kMinWidth || *h < kMinHeight || *w > kMaxSide || *h > kMaxSide) {
    return std::nullopt;
  }
  return std::pair{*w, *h};
}

}  // namespace

std::variant<DesktopCommandLine, int> parseDesktopCommandLine(int argc, const char* const* argv) {
  DesktopCommandLine c;
  auto cli = makeCommandLine(
      "hoops",
      "Plays Hoops in a 9:16 window; the mouse is the finger, Backspace the back key, Escape "
      "the pause menu. "
      "With --scenario the game is fed exactly as hoops-sim feeds it: 60 frames per second, a "
      "fresh data directory and the built-in settings unless --data-dir or --settings say "
      "otherwise.",
      c.common);
  cli->add_flag("--mute", c.desktop.mute, "No sound");
  // The leading "!" makes the flag store false, so giving --no-music clears `music`; without it
  // the default stands.
  cli->add_flag("!--no-music", c.desktop.music, "No music loop (the game's sounds stay)");
  cli->add_option_function<std::string>(
         "--size",
         [&](const std::string& v) {
           // Not tested for a value, because the check below has already run windowSize on the
           // same text.
           const auto size = windowSize(v);
           c.desktop.window.width = size->first;
           c.desktop.window.height = size->second;
           c.sizeGiven = true;
         },
         "Window size (default 540x960)")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            return windowSize(v) ? ""
                                 : "needs WIDTHxHEIGHT from 90x160 to 8192x8192, not '" + v + "'";
          },
          ""))
      ->type_name("WxH");
  cli->add_option_function<std::string>(
         "--font", [&](const std::string& v) { c.desktop.fontFile = v; },
         "Interface font (default: WenQuanYi Micro Hei through fontconfig)")
      ->type_name("FILE");
  // `english` stays unset without --lang, so later code can tell no choice from an explicit "zh"
  // and leave a kept language alone.
  cli->add_option_function<std::string>(
         "--lang", [&](const std::string& v) { c.english = v == "en"; },
         "Interface language: zh (the default) or en; kept for the next start")
      ->check(CLI::IsMember({"zh", "en"}))
      ->option_text("zh|en");
  cli->add_option_function<std::string>(
         "--screenshot", [&](const std::string& v) { c.screenshot = v; },
         "Render offscreen and write a PNG instead of opening a window")
      ->type_name("FILE");
  cli->add_option_function<std::string>(
         "--after", [&](const std::string& v) { c.screenshotAfter = *parseNumber(v); },
         "Seconds of play before the screenshot (default 2)")
      ->check(numberFrom(0, 3600))
      ->type_name("SECONDS");

  // footer() replaces the earlier text, so the shared exit codes are fetched with get_footer() and
  // appended here.
  cli->footer(
      "Keys: Escape or P the pause menu (resume, sound and volume, music, fullscreen, language, "
      "quit), Backspace the back key (closes a sheet, or asks whether to quit), M sound off and "
      "on, N music off and on, F11 or Alt+Enter fullscreen, F3 the newest engine events over "
      "the game.\n" +
      cli->get_footer());
  if (const auto exit = parseCommandLine(*cli, argc, argv)) return *exit;
  // Depends on a parsed `screenshot`, so it must follow the parse. With vsync off, drawing an
  // unseen window does not wait for the display's refresh.
  if (!c.screenshot.empty()) {
    c.desktop.window.hidden = true;
    c.desktop.window.vsync = false;
  }
  return c;
}

}  // namespace hoops
