#include "web/platform/page_events.h"

#include <emscripten.h>

#include <string>

namespace web {

namespace {
EM_JS(void, hoops_page_event, (const char* line), {
  if (Module.hoopsEvent) Module.hoopsEvent(UTF8ToString(line));
});
}  // namespace

void PageEvents::onEvent(double t, std::int64_t frame, std::string_view kind,
                         const nlohmann::json& fields) {
  nlohmann::json line = fields;
  line["t"] = t;
  line["f"] = frame;
  line["ev"] = kind;
  hoops_page_event(line.dump().c_str());
}

}  // namespace web
