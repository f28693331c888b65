/*
 * Collects engine events as newline-ended text; take() hands over the buffer and leaves it empty
 * for later events.
 */
#include "phone/event_feed.h"

#include <utility>

#include "engine/events/event_line.h"

namespace phone {

void EventFeed::onEvent(double t, std::int64_t frame, std::string_view kind,
                        const nlohmann::json& fields) {
  lines_ += engine::eventLine(t, frame, kind, fields);
  lines_ += '\n';
}

std::string EventFeed::take() { return std::exchange(lines_, {}); }

}  // namespace phone
