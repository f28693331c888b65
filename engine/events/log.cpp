#include "engine/events/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

#include "engine/app/app.h"

namespace engine::log {
namespace {

const char* name(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "error";
}

// Lines can come from host threads (the bridge's answer path), so the sink is swapped and
// called under one lock. A sink that logs or replaces the sink would take that lock again on its
// own thread: what it logs goes to standard error instead, and a replacement is refused.
std::mutex gSinkMutex;
Sink gSink;
thread_local bool tInSink = false;

void toStderr(Level level, std::string_view text) {
  const std::string shown = printable(text);
  std::fprintf(stderr, "[%s] %s\n", name(level), shown.c_str());
}

void write(Level level, std::string_view text) {
  App* app = App::current();
  if (app && app->events().active()) {
    app->events().emit("log", {{"level", name(level)}, {"text", std::string(text)}});
    return;
  }
  if (tInSink) {
    toStderr(level, text);
    return;
  }
  std::lock_guard lock(gSinkMutex);
  if (gSink) {
    struct InSink {
      InSink() { tInSink = true; }
      ~InSink() { tInSink = false; }
    } inSink;
    gSink(level, text);
    return;
  }
  toStderr(level, text);
}

}  // namespace

std::string printable(std::string_view text, Escape escape) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const bool plainAscii = c >= 0x20 && c < 0x7F && c != '\\';
    if (escape == Escape::nonAscii && !plainAscii) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080 to U+009F in UTF-8
      out += "\\u00";
      out += kHex[next >> 4];
      out += kHex[next & 0xF];
      ++i;
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

bool setSink(Sink sink) {
  if (tInSink) {
    toStderr(Level::Error, "log: a log sink may not replace the log sink; kept the one in place");
    return false;
  }
  Sink old;
  std::lock_guard lock(gSinkMutex);
  old = std::exchange(gSink, std::move(sink));
  return true;
}

}  // namespace engine::log
