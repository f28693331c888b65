#pragma once

#include "engine/core/component.h"

namespace engine {

class Rigidbody;

/// A collision shape on a scene object. All colliders of one object form one body (a compound
/// when there are several; triggers beside solid colliders form a second body that moves with
/// it). The object's world scale applies. Shape parameters are read when the body is (re)built,
/// which happens at the next physics step or ray cast after a collider is added, removed,
/// enabled or disabled, or the object is rescaled. One body has one material: its first
/// collider's restitution, friction and rolling friction.
class Collider : public Component {
 public:
  bool isTrigger = false;
  /// Bounciness; restitutions of the two bodies multiply.
  float restitution = 1.0f;
  float friction = 0.5f;
  /// Resistance to rolling over it: a rolling body's spin (and with it its speed) slows in
  /// proportion to this times the other body's friction.
  float rollingFriction = 0.0f;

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

}  // namespace engine
