// Temporary: lets the engine link until the Bullet adapter replaces this file.
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"

namespace engine {

// World is completed here because the constructor's make_unique and the destructor both need the
// full type.
struct Physics::World {};
Physics::Physics(App& app) : app_(app), world_(std::make_unique<World>()) {}
Physics::~Physics() = default;
void Physics::step(float) {}
// Reports no hit for every ray, so callers take their nothing-found path.
std::optional<RaycastHit> Physics::raycast(const Ray&, float) const { return std::nullopt; }

void Collider::setEnabled(bool enabled) { enabled_ = enabled; }
// Looks on the collider's own object only; parents are not searched.
Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponent<Rigidbody>(); }
void Collider::onEnable() {}
void Collider::onDisable() {}
void Collider::onDestroy() {}

void Rigidbody::setKinematic(bool kinematic) { kinematic_ = kinematic; }
vec3 Rigidbody::velocity() const { return velocity_; }
void Rigidbody::setVelocity(const vec3& v) { velocity_ = v; }
vec3 Rigidbody::angularVelocity() const { return angularVelocity_; }
void Rigidbody::setAngularVelocity(const vec3& w) { angularVelocity_ = w; }
// Forces add up in the pending sum, so (1,0,0) and (0,2,0) leave (1,2,0); velocity() is unaffected
// by them here.
void Rigidbody::addForce(const vec3& f, ForceMode) { pendingForce_ += f; }
void Rigidbody::addTorque(const vec3& t, ForceMode) { pendingTorque_ += t; }
void Rigidbody::onEnable() {}
void Rigidbody::onDisable() {}
void Rigidbody::onDestroy() {}

}  // namespace engine
