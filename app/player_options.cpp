/*
 * Turns the player's choices into JSON text and back. Reading starts from default options and
 * overwrites one member at a time, so a bad member costs only itself; the window's two sides are
 * the exception and stand or fall together. The helpers share no state: they write through a
 * reference and report refusals to the engine log.
 */
#include "app/player_options.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/events/log.h"

namespace hoops {
namespace {

using nlohmann::json;

// Each key that parsePlayerOptions reads has to be listed here too, or its value would be applied
// and then reported as unknown.
constexpr std::string_view kKnown[] = {"sound",    "volume",      "music",       "fullscreen",
                                       "language", "windowWidth", "windowHeight"};
constexpr int kMaxWindowSide = 8192;
constexpr int kMinWindowSide = 90;

void warn(const std::string& origin, const std::string& what) {
  engine::log::warning(origin + ": " + what + "; keeping the default");
}

void readFlag(const json& doc, const char* key, bool& out, const std::string& origin) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  if (it->is_boolean()) {
    out = it->get<bool>();
  } else {
    warn(origin, std::string("\"") + key + "\" is not true or false");
  }
}

void readWindowSide(const json& doc, const char* key, int& out, const std::string& origin) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  // The integer test comes first because get would cut 1280.5 down to 1280. Comparing as long long
  // keeps 4294968576 from wrapping to 1280 as an int.
  if (it->is_number_integer() && it->get<long long>() >= kMinWindowSide &&
      it->get<long long>() <= kMaxWindowSide) {
    out = it->get<int>();
  } else {
    warn(origin, std::string("\"") + key + "\" is not a whole number from 90 to 8192");
  }
}

}  // namespace

PlayerOptions parsePlayerOptions(std::string_view text, const std::string& origin) {
  PlayerOptions options;
  // With exceptions off, a syntax error yields a discarded value, which is not an object either,
  // so one test covers both.
  const json doc = json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    engine::log::warning(origin + ": not a JSON object; using the default options");
    return options;
  }
  readFlag(doc, "sound", options.sound, origin);
  readFlag(doc, "music", options.music, origin);
  readFlag(doc, "fullscreen", options.fullscreen, origin);
  if (const auto it = doc.find("language"); it != doc.end()) {
    if (it->is_string() && (*it == "zh" || *it == "en")) {
      options.english = *it == "en";
    } else {
      warn(origin, "\"language\" is not \"zh\" or \"en\"");
    }
  }
  if (const auto it = doc.find("volume"); it != doc.end()) {
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1) {
      options.volume = it->get<float>();
    } else {
      warn(origin, "\"volume\" is not a number from 0 to 1");
    }
  }
  readWindowSide(doc, "windowWidth", options.windowWidth, origin);
  readWindowSide(doc, "windowHeight", options.windowHeight, origin);
  // Zero means absent or refused, since readWindowSide passes nothing below 90. Given width 1280
  // and height 50, the height stays 0 and the width is dropped too.
  if ((options.windowWidth == 0) != (options.windowHeight == 0)) {
    warn(origin, "a window size needs both \"windowWidth\" and \"windowHeight\"");
    options.windowWidth = 0;
    options.windowHeight = 0;
  }
  for (const auto& [key, value] : doc.items()) {
    if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown)) {
      engine::log::warning(origin + ": unknown option \"" + key + "\" ignored");
    }
  }
  return options;
}

std::string playerOptionsJson(const PlayerOptions& options) {
  json doc = {{"sound", options.sound},
              // In hundredths, as the player set it, not the float's binary tail.
              {"volume", std::round(static_cast<double>(options.volume) * 100) / 100},
              {"music", options.music},
              {"fullscreen", options.fullscreen},
              {"language", options.english ? "en" : "zh"}};
  // A zero size is left out, because readWindowSide would refuse it on the next load.
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    doc["windowWidth"] = options.windowWidth;
    doc["windowHeight"] = options.windowHeight;
  }
  return doc.dump(2) + "\n";
}

}  // namespace hoops
