#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

/// A value kept inside [minValue, maxValue]; the frontend draws it as a bar.
class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value() const { return value_; }
  void setValue(float v);
  vec4 fillColor{1, 0.6f, 0.1f, 1};

 private:
  float value_ = 0;
};

}  // namespace engine
