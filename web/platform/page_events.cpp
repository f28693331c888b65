/*
 * Copies an event's fields, then writes time, frame and kind over them, so these three win any key
 * clash.
 */
#include "web/platform/page_events.h"

#include <string>

#include "web/platform/page_bridge.h"

namespace web {

void PageEvents::onEvent(double t, std::int64_t frame, std::string_view kind,
                         const nlohmann::json& fields) {
  nlohmann::json line = fields;
  line["t"] = t;
  line["f"] = frame;
  line["ev"] = kind;
  hoops_page_event(line.dump().c_str());
}

}  // namespace web
