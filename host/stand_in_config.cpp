/*
 * Turns the exact, case-sensitive outcome names into enum values; for other text `out` keeps its
 * old value.
 */
#include "host/stand_in_config.h"

namespace host {

bool parseVideoOutcome(std::string_view text, VideoOutcome& out) {
  if (text == "ok") {
    out = VideoOutcome::Ok;
  } else if (text == "fail4") {
    out = VideoOutcome::Fail4;
  } else if (text == "fail5") {
    out = VideoOutcome::Fail5;
  } else {
    return false;
  }
  return true;
}

}  // namespace host
