#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/prefab.h"

namespace game {

/// An object that breaks once, when a ball tagged "Basketball" enters its trigger, when it is
/// tapped (with mouseClickDestroy) or on triggerBreak(): its intact model (child "object") gives
/// way to a burst of shards, which are cleared away in timed steps. Expects its own collider
/// and rigid body, optionally a child "particles" with a continuous emitter and an audio source.
class BreakableObject : public engine::Component {
 public:
  /// Template of the broken object: a child "fragments" whose children are the shards, each
  /// with a collider and a rigid body.
  engine::Prefab fragments;
  /// Seconds after the break at which the shards lose their colliders; 0 or less: never.
  float waitForRemoveCollider = 1;
  /// Seconds after the break at which the shards freeze (turn kinematic); 0 or less, or equal to
  /// waitForDestroy: never.
  float waitForRemoveRigid = 10;
  /// Seconds after the break at which shards and object go; 0 or less: the object goes after
  /// kLeaveShardsDelay seconds and the shards stay.
  float waitForDestroy = 2;
  /// Bound of the random force and torque per axis on each shard.
  float explosiveForce = 350;
  /// Optional effect template with a particle system, copied and played at the break.
  engine::Prefab breakParticles;
  bool mouseClickDestroy = false;
  /// The copy of `fragments` made at the break.
  engine::Handle<engine::Transform> fragmentd;
  /// The break has happened; later break requests do nothing.
  bool broken = false;

  static constexpr float kLeaveShardsDelay = 1;

  const engine::OperationTable& operations() const override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTap() override;

  /// Destroys the intact model, the object's own collider and rigid body, and runs the break
  /// (which ends at once when the object is already broken).
  void triggerBreak();

 private:
  engine::Routine breakRoutine();
  engine::Routine colliderRoutine();
  engine::Routine freezeRoutine();
  void playBreakParticles();
  void makeShards();
};

}  // namespace game
