#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/events/events.h"

namespace sim {

/// Writes every engine event as one JSON line: {"t": unscaled seconds, "f": frame, "ev": kind,
/// ...fields}. Also remembers what the end-of-run summary needs.
class EventLog : public engine::EventSink {
 public:
  /// `out` may be null (events are only summarised).
  explicit EventLog(std::FILE* out) : out_(out) {}

  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;

  const std::vector<std::string>& scenesVisited() const { return scenes_; }
  /// Last text written to a label, or empty.
  std::string lastText(const std::string& label) const;

 private:
  std::FILE* out_;
  std::vector<std::string> scenes_;
  std::map<std::string, std::string> lastTexts_;
};

}  // namespace sim
