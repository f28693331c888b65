#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"

namespace engine {

// The bodies of one scene object: its solid colliders form the main body (its triggers when it
// has no solid ones); triggers beside solid colliders form a second body that rides along.
struct PhysicsEntry {
  Handle<GameObject> object;
  const GameObject* key = nullptr;
  std::vector<Handle<Collider>> colliders;  ///< attached (enabled and active), in attach order
  Handle<Rigidbody> rigidbody;
  bool dirty = true;

  // As built at the last rebuild.
  physics::BodyId main = 0;
  physics::BodyId extra = 0;
  std::vector<Handle<Collider>> mainParts;  ///< shape index → collider
  std::vector<Handle<Collider>> extraParts;
  bool driven = false;  ///< main is a dynamic body whose pose goes back to the transform
  bool kinematic = false;
  physics::Tuning tuning;
  std::uint64_t stamp = 0;  ///< pose stamp of the transform when last read or written
  vec3 scale{1, 1, 1};
};

struct Physics::World {
  physics::Simulation sim;
  std::vector<std::unique_ptr<PhysicsEntry>> entries;  ///< registration order: deterministic
  std::unordered_map<const GameObject*, PhysicsEntry*> byObject;
  std::unordered_map<physics::BodyId, PhysicsEntry*> byBody;
  vec3 gravity{0, -9.81f, 0};

  PhysicsEntry& entryFor(GameObject& object);
  PhysicsEntry* existing(const GameObject& object) const;
  /// Brings the bodies up to date with components and transforms.
  void sync();
  /// Writes moved dynamic bodies back to their transforms and rigid bodies.
  void writeBack();
  /// The collider behind shape `shape` of body `id`, or null when it is gone.
  Collider* colliderOf(physics::BodyId id, int shape) const;

 private:
  void syncEntry(PhysicsEntry& e);
  void rebuild(PhysicsEntry& e, std::uint64_t stamp);
  void removeBodies(PhysicsEntry& e);
  /// Rebuilds body `id` of `e` from `desc`, or adds it when `id` is 0.
  void place(PhysicsEntry& e, physics::BodyId& id, const physics::BodyDesc& desc);
  void pushMotion(PhysicsEntry& e, Rigidbody& rb);

  bool emptied = false;  ///< an entry was left without bodies or parts: drop it at this sync
};

/// Changes whenever the transform or one of its parents is written or reparented.
std::uint64_t poseStamp(const Transform& t);

}  // namespace engine
