#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

/// One event as the event log writes it, without a line end: {"t": unscaled seconds rounded to
/// microseconds, "f": frame, "ev": kind, ...fields}. Invalid UTF-8 in a field is replaced.
std::string eventLine(double t, std::int64_t frame, std::string_view kind,
                      const nlohmann::json& fields);

}  // namespace engine
