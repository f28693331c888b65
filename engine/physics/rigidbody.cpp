/*
 * Holds what code asks of a rigid body until the physics world collects it at its next sync.
 * Velocity changes show at once through the getters, while forces, torques and angular impulses
 * add up in pending fields. For drawing, the pose is blended between the start and the end of the
 * last step.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/time/time.h"

namespace engine {

// The next sync compares this flag with the one the body was built with and rebuilds it as the
// other kind.
void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (kinematic) {
    velocity_ = angularVelocity_ = vec3(0.0f);
    pendingForce_ = pendingTorque_ = pendingAngularImpulse_ = vec3(0.0f);
  }
}

void Rigidbody::drawnPose(float alpha, vec3& position, quat& rotation) const {
  const Transform& t = gameObject().transform();
  position = t.position();
  rotation = t.rotation();
  if (steppedStamp_ == 0 || poseStamp(t) != steppedStamp_) return;
  const float a = std::clamp(alpha, 0.0f, 1.0f);
  // A step from x = 2 to x = 4 drawn at alpha 0.25 gives x = 2.5.
  position = glm::mix(stepStartPosition_, position, a);
  rotation = slerp(stepStartRotation_, rotation, a);
}

vec3 drawnPosition(const Transform& t) {
  const auto* body = t.gameObject().getComponent<Rigidbody>();
  if (!body || !body->alive()) return t.position();
  vec3 position;
  quat rotation;
  body->drawnPose(body->app().time().stepFraction(), position, rotation);
  return position;
}

vec3 Rigidbody::velocity() const { return velocity_; }

void Rigidbody::setVelocity(const vec3& v) {
  velocity_ = v;
  velocityWritten_ = true;
}

vec3 Rigidbody::angularVelocity() const { return angularVelocity_; }

void Rigidbody::setAngularVelocity(const vec3& w) {
  angularVelocity_ = w;
  angularVelocityWritten_ = true;
}

void Rigidbody::addForce(const vec3& force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      // Uses the mass at the time of the call: 2 m/s² on 3 kg adds 6 N.
      pendingForce_ += force * mass;
      break;
    case ForceMode::Impulse:
      // The floor keeps a zero mass from dividing by zero. An impulse of 6 on mass 2 adds 3 m/s.
      setVelocity(velocity_ + force / std::max(mass, 1e-6f));
      break;
    case ForceMode::VelocityChange:
      setVelocity(velocity_ + force);
      break;
  }
}

void Rigidbody::addTorque(const vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      // Applied as the speed gained over one fixed step, which needs no inertia.
      setAngularVelocity(angularVelocity_ + torque * Time::kFixedDeltaTime);
      break;
    case ForceMode::Impulse:
      // The effect depends on the inertia, which is not known here, so the impulse is kept for the
      // simulation.
      pendingAngularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      setAngularVelocity(angularVelocity_ + torque);
      break;
  }
}

void Rigidbody::onEnable() { app().physics().attach(*this); }
void Rigidbody::onDisable() { app().physics().detach(*this); }
void Rigidbody::onDestroy() { app().physics().detach(*this); }

}  // namespace engine
