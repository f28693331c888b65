/*
 * Stores a label's text and counts the write before reporting it, and builds the event's fields
 * only while events are active.
 */
#include "engine/ui/text.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace engine {

void Text::setText(std::string text) {
  text_ = std::move(text);
  ++writes_;
  App& a = app();
  if (a.events().active()) a.events().emit("text", {{"obj", gameObject().name()}, {"text", text_}});
}

}  // namespace engine
