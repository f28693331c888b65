#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

void Button::bind(GameObject& target, std::string operation, std::string text) {
  onClick.push_back({Handle<GameObject>(&target), std::move(operation), std::move(text)});
}

void Button::onPointerClick() {
  if (!interactable) return;
  // Copy: a bound operation may rebind or destroy this button.
  const auto bindings = onClick;
  for (const ButtonBinding& b : bindings) {
    if (GameObject* target = b.target.get()) target->sendMessage(b.operation, b.text);
  }
}

}  // namespace engine
