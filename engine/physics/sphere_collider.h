#pragma once

#include "engine/math/math.h"
#include "engine/physics/collider.h"

namespace engine {

/// A sphere of `radius` around `center`, in the object's frame.
class SphereCollider : public Collider {
 public:
  vec3 center{0, 0, 0};
  float radius = 0.5f;
};

}  // namespace engine
