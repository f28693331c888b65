#pragma once

#include "engine/core/component.h"

namespace engine {

/// Layout hints of a UI element.
class LayoutElement : public Component {
 public:
  float minHeight = -1;
  float minWidth = -1;
};

}  // namespace engine
