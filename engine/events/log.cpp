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
  std::fprintf(stderr, "[%s] %.*s\n", name(level), static_cast<int>(text.size()), text.data());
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
