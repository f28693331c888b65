#pragma once

#include <string>

#include "engine/events/events.h"

namespace phone {

/// The engine's events as event-log lines, kept until the host takes them: a host's debug
/// view or its automated play test reads what the game did without reaching into it.
class EventFeed : public engine::EventSink {
 public:
  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;
  /// Every line since the last call, each ending in a newline.
  std::string take();

 private:
  std::string lines_;
};

}  // namespace phone
