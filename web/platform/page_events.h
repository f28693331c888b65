#pragma once

#include "engine/events/events.h"

namespace web {

/// Hands every engine event to the page as one JSON line, in the headless runner's shape
/// ({"t", "f", "ev", ...fields}): the page keeps them for its tests and its debug view.
class PageEvents : public engine::EventSink {
 public:
  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;
};

}  // namespace web
