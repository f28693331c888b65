#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

/// How addForce / addTorque apply their vector (per fixed step).
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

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

  /// Where the body is seen `alpha` (0..1) of the way from its pose before the last physics
  /// step to its pose after it, for drawing between steps (the transform keeps the stepped
  /// pose, which the game reads). Before its first step, and once code has moved the transform
  /// since the last one (a teleport, a pooled copy taken), it is seen where the transform is.
  void drawnPose(float alpha, vec3& position, quat& rotation) const;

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
  // The pose the last step started from, and the transform's pose stamp it left behind.
  vec3 stepStartPosition_{0, 0, 0};
  quat stepStartRotation_{1, 0, 0, 0};
  std::uint64_t steppedStamp_ = 0;
};

/// Where `t` is seen now: between its body's last two physics steps when it has one (see
/// Rigidbody::drawnPose), else where it is. For what follows a body on the screen, such as a
/// camera, so that it moves with the body as drawn rather than by whole steps.
vec3 drawnPosition(const Transform& t);

}  // namespace engine
