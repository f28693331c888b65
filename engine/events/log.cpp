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
// called under one lock; a sink must not log itself.
std::mutex gSinkMutex;
Sink gSink;

void write(Level level, std::string_view text) {
  App* app = App::current();
  if (app && app->events().active()) {
    app->events().emit("log", {{"level", name(level)}, {"text", std::string(text)}});
    return;
  }
  std::lock_guard lock(gSinkMutex);
  if (gSink) {
    gSink(level, text);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", name(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

void info(std::string_view text) { write(Level::Info, text); }
void warning(std::string_view text) { write(Level::Warning, text); }
void error(std::string_view text) { write(Level::Error, text); }

void setSink(Sink sink) {
  Sink old;
  std::lock_guard lock(gSinkMutex);
  old = std::exchange(gSink, std::move(sink));
}

}  // namespace engine::log
