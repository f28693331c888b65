/*
 * Approximates the open ring with small spheres placed around a circle.
 */
#include "game/goal_hoop.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/sphere_collider.h"

namespace game {

void GoalHoop::start() {
  for (int i = 0; i < kSpheres; ++i) {
    // The 30 degree step closes the circle only with 12 spheres; i = 3 lands at +x from the
    // centre.
    const float a = glm::radians(30.0f * static_cast<float>(i));
    auto& sphere = gameObject().addComponent<engine::SphereCollider>();
    sphere.center =
        kRingCentre + engine::vec3(kRingRadius * std::sin(a), 0, kRingRadius * std::cos(a));
    sphere.radius = kSphereRadius;
  }
}

}  // namespace game
