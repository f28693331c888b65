#pragma once

#include <functional>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

/// Engine log. Each line becomes a `log` event of the current app, or goes to the log sink when
/// no app listens. Game code logs only through these.
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

/// Receives the lines no app listens to. Called on whichever thread logged.
using Sink = std::function<void(Level, std::string_view)>;
/// Replaces the sink (a phone host routes lines into its own log); empty restores standard
/// error. Thread-safe. Refused (false, with a line on standard error) from inside a sink; what
/// a sink logs itself goes to standard error.
bool setSink(Sink sink);

}  // namespace engine::log
