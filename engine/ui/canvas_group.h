#pragma once

#include "engine/core/component.h"

namespace engine {

/// Opacity of a UI subtree; a group that blocks no raycasts lets presses through.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
