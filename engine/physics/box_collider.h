#pragma once

#include "engine/math/math.h"
#include "engine/physics/collider.h"

namespace engine {

/// A box of `size` around `center`, in the object's frame.
class BoxCollider : public Collider {
 public:
  vec3 center{0, 0, 0};
  vec3 size{1, 1, 1};
};

}  // namespace engine
