#pragma once

#include <cstdio>

#include "engine/events/events.h"

namespace frontend {

/// Writes the engine's `log` events to a stream (standard error by default): once the desktop
/// listens to the app's events, the engine no longer prints its log lines itself.
class LogPrinter : public engine::EventSink {
 public:
  explicit LogPrinter(std::FILE* out = stderr) : out_(out) {}
  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;

 private:
  std::FILE* out_;
};

}  // namespace frontend
