/*
 * Plain value types for a ray cast: the query, and the collider and surface it met.
 */
#pragma once

#include "engine/math/math.h"
#include "engine/physics/collider.h"

namespace engine {

struct Ray {
  vec3 origin{0, 0, 0};
  vec3 direction{0, 0, 1};  ///< unit length
};

struct RaycastHit {
  Collider* collider = nullptr;
  vec3 point{0, 0, 0};
  vec3 normal{0, 0, 0};
  float distance = 0;
};

}  // namespace engine
