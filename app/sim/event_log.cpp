#include "app/sim/event_log.h"

#include <cmath>

namespace sim {

void EventLog::onEvent(double t, std::int64_t frame, std::string_view kind,
                       const nlohmann::json& fields) {
  if (kind == "scene") scenes_.push_back(fields.value("name", ""));
  if (kind == "text") lastTexts_[fields.value("obj", "")] = fields.value("text", "");
  if (!out_) return;
  // Microsecond precision keeps the log readable and stable across runs.
  nlohmann::ordered_json line;
  line["t"] = std::round(t * 1e6) / 1e6;
  line["f"] = frame;
  line["ev"] = kind;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fputs(text.c_str(), out_);
  std::fputc('\n', out_);
}

std::string EventLog::lastText(const std::string& label) const {
  auto it = lastTexts_.find(label);
  return it == lastTexts_.end() ? std::string() : it->second;
}

}  // namespace sim
