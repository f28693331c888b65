#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

/// Engine log. Each line becomes a `log` event of the current app, or goes to the log sink when
/// no app listens. Game code logs only through these.
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

/// What printable() writes as an escape.
enum class Escape {
  controls,  ///< control characters (C0 but the tab, DEL, C1), which a terminal would obey
  nonAscii,  ///< also a backslash and every byte outside printable ASCII, to show hidden ones
};
/// `text` safe to print on a terminal, from a file or another program: what `escape` names is
/// written as \xNN (a C1 control in UTF-8 as \u00NN).
std::string printable(std::string_view text, Escape escape = Escape::controls);

/// Receives the lines no app listens to. Called on whichever thread logged.
using Sink = std::function<void(Level, std::string_view)>;
/// Replaces the sink (a phone host routes lines into its own log); empty restores standard
/// error. Thread-safe. Refused (false, with a line on standard error) from inside a sink; what
/// a sink logs itself goes to standard error.
bool setSink(Sink sink);

}  // namespace engine::log
