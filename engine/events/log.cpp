#include "engine/events/log.h"

#include <cstdio>
#include <string>

#include "engine/app/app.h"

namespace engine::log {
namespace {

void write(const char* level, std::string_view text) {
  App* app = App::current();
  if (app && app->events().active()) {
    app->events().emit("log", {{"level", level}, {"text", std::string(text)}});
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
}

}  // namespace

void info(std::string_view text) { write("info", text); }
void warning(std::string_view text) { write("warning", text); }
void error(std::string_view text) { write("error", text); }

}  // namespace engine::log
