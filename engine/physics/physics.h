#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class App;
class Rigidbody;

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

/// How addForce / addTorque apply their vector (per fixed step).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// A collision shape on a scene object. All colliders of one object form one body (a compound
/// when there are several; triggers beside solid colliders form a second body that moves with
/// it). The object's world scale applies. Shape parameters are read when the body is (re)built,
/// which happens at the next physics step or ray cast after a collider is added, removed,
/// enabled or disabled, or the object is rescaled. One body has one material: its first
/// collider's restitution and friction.
class Collider : public Component {
 public:
  bool isTrigger = false;
  /// Bounciness; restitutions of the two bodies multiply.
  float restitution = 1.0f;
  float friction = 0.5f;

  bool enabled() const { return enabled_; }
  /// A disabled collider leaves its body (the world, if it was the last) until enabled again.
  void setEnabled(bool enabled);
  /// The rigid body on this object, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool enabled_ = true;
};

class BoxCollider : public Collider {
 public:
  vec3 center{0, 0, 0};
  vec3 size{1, 1, 1};
};

class SphereCollider : public Collider {
 public:
  vec3 center{0, 0, 0};
  float radius = 0.5f;
};

/// A dynamic (or kinematic) body driven by the physics step; its pose is written back to the
/// object's transform after each step, and a transform moved by code teleports it. Fields are
/// read before every step. Without colliders it still moves, touching nothing.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  /// Fraction of the velocity lost per second, 0..1 (likewise angularDrag for the spin).
  float drag = 0.0f;
  float angularDrag = 0.05f;
  /// Cap on the spin in rad/s (a torque cannot spin a body faster); 0: no cap.
  float maxAngularVelocity = 7.0f;
  bool useGravity = true;
  /// Balls: solve time of impact against thin static colliders so no speed tunnels.
  bool fastMoving = false;

  bool isKinematic() const { return kinematic_; }
  /// A kinematic body stops (its velocities become zero) and moves only with its transform.
  void setKinematic(bool kinematic);
  /// World velocity as of the last physics step, or as last set.
  vec3 velocity() const;
  void setVelocity(const vec3& v);
  /// Angular velocity in rad/s (world axes).
  vec3 angularVelocity() const;
  void setAngularVelocity(const vec3& w);
  /// Force (N, over the next step), Acceleration (m/s², over the next step), Impulse (N·s, now)
  /// or VelocityChange (m/s, now). Ignored on a kinematic body.
  void addForce(const vec3& force, ForceMode mode = ForceMode::Force);
  /// The angular counterpart of addForce (N·m; Acceleration and VelocityChange ignore inertia).
  void addTorque(const vec3& torque, ForceMode mode = ForceMode::Force);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics;
  bool kinematic_ = false;
  vec3 velocity_{0, 0, 0};
  vec3 angularVelocity_{0, 0, 0};
  vec3 pendingForce_{0, 0, 0};
  vec3 pendingTorque_{0, 0, 0};
  vec3 pendingAngularImpulse_{0, 0, 0};
  // Set when code changed a velocity since the last step, so the step takes it over.
  bool velocityWritten_ = false;
  bool angularVelocityWritten_ = false;
};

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
