#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game {

/// Builds the rim on its first frame: 12 sphere colliders in a ring on the hoop's own object.
class GoalHoop : public engine::Component {
 public:
  /// Ring of the rim in the hoop's local space.
  static constexpr engine::vec3 kRingCentre{0.088f, 2.874f, 1.109f};
  static constexpr float kRingRadius = 1.046f;
  static constexpr float kSphereRadius = 0.042f;
  static constexpr int kSpheres = 12;

  void start() override;
};

}  // namespace game
