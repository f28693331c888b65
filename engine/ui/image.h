#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

/// A coloured rectangle (optionally a named picture the frontend knows) with a fill amount.
class Image : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  float fillAmount = 1.0f;  ///< 0..1, left to right
  std::string sprite;       ///< picture name for the frontend; empty: plain rectangle
  bool raycastTarget = true;
};

}  // namespace engine
