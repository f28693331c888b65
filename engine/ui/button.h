#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class GameObject;

/// One operation bound to a button: called by name on the target's components.
struct ButtonBinding {
  Handle<GameObject> target;
  std::string operation;
  std::string text;  ///< argument for operations that take one
};

/// A pressable UI element; a click (press and release over it) calls its bindings in order.
class Button : public Component {
 public:
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
  void bind(GameObject& target, std::string operation, std::string text = {});

  void onPointerClick() override;
  /// Pointer state for the frontend's hover and press feedback.
  bool pressed = false;
};

}  // namespace engine
