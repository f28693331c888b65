/*
 * Implements the widgets' write and click behaviour: text changes raise an event, slider values
 * are clamped, and clicks send each bound message to its target.
 */
#include "engine/ui/widgets.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace engine {

void Text::setText(std::string text) {
  text_ = std::move(text);
  App& a = app();
  if (a.events().active()) a.events().emit("text", {{"obj", gameObject().name()}, {"text", text_}});
}

void Slider::setValue(float v) {
  // Sorted bounds keep std::clamp valid when minValue exceeds maxValue.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
}

void Button::bind(GameObject& target, std::string operation, std::string text) {
  onClick.push_back({Handle<GameObject>(&target), std::move(operation), std::move(text)});
}

void Button::onPointerClick() {
  if (!interactable) return;
  // Copy: a bound operation may rebind or destroy this button.
  const auto bindings = onClick;
  for (const ButtonBinding& b : bindings) {
    // The handle is resolved per binding because an earlier message may have destroyed this
    // target.
    if (GameObject* target = b.target.get()) target->sendMessage(b.operation, b.text);
  }
}

}  // namespace engine
