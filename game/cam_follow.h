#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace game {

/// Moves its object (the shooter rig with its camera) to trail `target` at a fixed horizontal
/// distance, its heading and height catching up smoothly. Idle without a target.
class CamFollow : public engine::Component {
 public:
  engine::Handle<engine::Transform> target;
  float distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;

  /// Follows `t` from the next late update on.
  void setTarget(engine::Transform& t) { target = &t; }

  void lateUpdate() override;
};

}  // namespace game
