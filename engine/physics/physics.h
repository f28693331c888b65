#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "engine/math/math.h"
#include "engine/physics/ray.h"

namespace engine {

class App;
class Collider;
class Rigidbody;

/// The physics world of an app: one fixed step at a time, contacts dispatched after the step
/// to live objects only. Bullet stays behind this class.
class Physics {
 public:
  explicit Physics(App& app);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  /// One simulation step of `dt` seconds, then trigger-enter and collision-enter hooks.
  void step(float dt);
  /// Nearest non-trigger collider hit within `maxDistance`, if any. Sees colliders added,
  /// removed or moved since the last step.
  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
  /// Bodies in the world as of the last step or ray cast (a trigger on a rigid body with solid
  /// colliders is a second body).
  std::size_t bodyCount() const;

  // Used by colliders and rigid bodies as they are enabled and disabled; not for game code.
  void attach(Collider& collider);
  void detach(Collider& collider);
  void attach(Rigidbody& body);
  void detach(Rigidbody& body);

  vec3 gravity{0, -9.81f, 0};

  struct World;

 private:
  App& app_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
