#include "engine/events/event_line.h"

#include <cmath>

namespace engine {

std::string eventLine(double t, std::int64_t frame, std::string_view kind,
                      const nlohmann::json& fields) {
  // Microsecond precision keeps the log readable and stable across runs.
  nlohmann::ordered_json line;
  line["t"] = std::round(t * 1e6) / 1e6;
  line["f"] = frame;
  line["ev"] = kind;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
