#pragma once

#include <string_view>

namespace engine::log {

/// Engine log. Each line becomes a `log` event of the current app (and goes to standard error
/// when no app listens). Game code logs only through these.
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

}  // namespace engine::log
