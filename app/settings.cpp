/*
 * Builds the game's settings by laying a JSON file over built-in defaults. loadSettings is the
 * strict way in: it reads a bounded amount of text and turns an unusable file into an error. It
 * then hands the text to parseSettings, which parses it again and only warns about individual
 * members. Unknown names are matched against the known ones by edit distance to suggest a
 * correction.
 */
#include "app/settings.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

#include "app/text_file.h"
#include "engine/events/log.h"

namespace hoops {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 6> kKnownKeys = {
    "publisherBase", "appStorePage", "channelId", "moreGamesUrl", "videoSeconds", "videoOutcome",
};

/// Copies `doc[key]` into `out` when present and of the right type; warns otherwise.
template <class T>
void take(const json& doc, std::string_view key, T& out, const std::string& origin) {
  auto it = doc.find(key);
  if (it == doc.end()) return;
  try {
    // The assignment happens only once the conversion has succeeded, so a throw leaves the default
    // in place.
    out = it->get<T>();
  } catch (const json::exception&) {
    engine::log::warning(origin + ": setting '" + std::string(key) +
                         "' has the wrong type; default kept");
  }
}

/// Levenshtein distance: the fewest single-character insertions, deletions and changes.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the table is enough: before pass i, row[j] is the distance from a's first i-1
  // characters to b's first j. The old row[j-1] is overwritten by then, so diagonal carries it.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

void warnUnknownKeys(const json& doc, const std::string& origin) {
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(kKnownKeys.begin(), kKnownKeys.end(), key) != kKnownKeys.end()) continue;
    // Ties go to the earlier name in kKnownKeys. For "chanelId" the nearest is "channelId" at
    // distance 1, and 3 <= 9 allows the hint; at distance 4 it would be 12 > 9 and none is given.
    const auto nearest = std::min_element(kKnownKeys.begin(), kKnownKeys.end(),
                                          [&](std::string_view a, std::string_view b) {
                                            return editDistance(key, a) < editDistance(key, b);
                                          });
    // A name more than a third away from every known one is no typing slip of it.
    const bool near = editDistance(key, *nearest) * 3 <= std::max(key.size(), nearest->size());
    engine::log::warning(origin + ": unknown setting '" + key + "' ignored" +
                         (near ? " (did you mean '" + std::string(*nearest) + "'?)" : ""));
  }
}

}  // namespace

Settings parseSettings(std::string_view text, const std::string& origin) {
  Settings s;
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::warning(origin + ": not a JSON object; default settings used");
    return s;
  }
  // Must follow the object check, since only an object's iterators have keys.
  warnUnknownKeys(doc, origin);
  take(doc, "publisherBase", s.links.publisherBase, origin);
  take(doc, "appStorePage", s.links.appStorePage, origin);
  take(doc, "channelId", s.host.channelId, origin);
  take(doc, "moreGamesUrl", s.host.moreGamesUrl, origin);
  take(doc, "videoSeconds", s.host.videoSeconds, origin);
  // By now take has overwritten the default, so a value such as 4000 is replaced from a fresh
  // config. The negated form would refuse NaN too.
  if (!(s.host.videoSeconds >= 0 && s.host.videoSeconds <= 3600)) {
    engine::log::warning(origin + ": 'videoSeconds' is from 0 to 3600; default kept");
    s.host.videoSeconds = host::StandInHostConfig{}.videoSeconds;
  }
  std::string outcome;
  take(doc, "videoOutcome", outcome, origin);
  // An empty outcome covers an absent member and one of the wrong type, which take has already
  // warned about.
  if (!outcome.empty() && !host::parseVideoOutcome(outcome, s.host.videoOutcome)) {
    engine::log::warning(origin + ": 'videoOutcome' is ok, fail4 or fail5; default kept");
  }
  return s;
}

std::variant<Settings, SettingsError> loadSettings(const std::filesystem::path& file,
                                                   SettingsFile kind) {
  if (file.empty()) return Settings{};
  auto text = readTextFile(file, kMaxSettingsBytes);
  if (const auto* problem = std::get_if<FileProblem>(&text)) {
    std::error_code ec;
    // Checked only after the read failed, so a default file that exists but is unreadable or too
    // large is still an error. If existence itself can't be determined, ec is set and that is an
    // error too.
    if (kind == SettingsFile::Default && !std::filesystem::exists(file, ec) && !ec) {
      return Settings{};
    }
    return SettingsError{file.string() + ": cannot read the settings: " + problem->what};
  }
  const std::string& content = std::get<std::string>(text);
  // A file that is not JSON at all is no settings file: nothing in it can have been meant.
  try {
    // This parse may throw, unlike the one in parseSettings, because the exception carries the
    // byte position for the message.
    if (!json::parse(content).is_object())
      return SettingsError{file.string() + ": not a JSON object"};
  } catch (const json::parse_error& e) {
    return SettingsError{file.string() + ": not JSON (at byte " + std::to_string(e.byte) + ")"};
  }
  return parseSettings(content, file.string());
}

}  // namespace hoops
