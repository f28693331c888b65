#include "app/settings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/events/log.h"

namespace hoops {
namespace {

using nlohmann::json;

/// Copies `doc[key]` into `out` when present and of the right type; warns otherwise.
template <class T>
void take(const json& doc, const char* key, T& out, const std::string& origin) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  try {
    out = it->get<T>();
  } catch (const json::exception&) {
    engine::log::warning(origin + ": setting '" + key + "' has the wrong type; default kept");
  }
}

}  // namespace

std::filesystem::path defaultSettingsFile() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "hoops" / "settings.json";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".config" / "hoops" / "settings.json";
  }
  return {};
}

Settings parseSettings(std::string_view text, const std::string& origin) {
  Settings s;
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::warning(origin + ": not a JSON object; default settings used");
    return s;
  }
  take(doc, "publisherBase", s.links.publisherBase, origin);
  take(doc, "appStorePage", s.links.appStorePage, origin);
  take(doc, "channelId", s.host.channelId, origin);
  take(doc, "moreGamesUrl", s.host.moreGamesUrl, origin);
  take(doc, "videoSeconds", s.host.videoSeconds, origin);
  if (s.host.videoSeconds < 0) {
    engine::log::warning(origin + ": 'videoSeconds' below 0; default kept");
    s.host.videoSeconds = host::StandInHostConfig{}.videoSeconds;
  }
  std::string outcome;
  take(doc, "videoOutcome", outcome, origin);
  if (!outcome.empty() && !host::parseVideoOutcome(outcome, s.host.videoOutcome)) {
    engine::log::warning(origin + ": 'videoOutcome' is ok, fail4 or fail5; default kept");
  }
  return s;
}

Settings loadSettings(const std::filesystem::path& file) {
  if (file.empty() || !std::filesystem::exists(file)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::log::warning(file.string() + ": unreadable; default settings used");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return parseSettings(text.str(), file.string());
}

}  // namespace hoops
