/*
 * Prints each `log` event as one line of time, level and text, and ignores events of other kinds.
 */
#include "frontend/desktop/log_printer.h"

#include <string>

#include "engine/events/log.h"

namespace frontend {

void LogPrinter::onEvent(double t, std::int64_t /*frame*/, std::string_view kind,
                         const nlohmann::json& fields) {
  if (kind != "log" || !fields.is_object()) return;
  // The defaults stand in for missing keys: no level prints as info.
  const std::string level = fields.value("level", std::string("info"));
  const std::string text = engine::log::printable(fields.value("text", std::string()));
  std::fprintf(out_, "[%8.3f %s] %s\n", t, level.c_str(), text.c_str());
}

}  // namespace frontend
