/*
 * Keeps the simulation's bodies in step with the scene's components, in both directions. sync
 * walks the entries, one for each object with parts: it rebuilds bodies whose parts, kind or scale
 * changed, teleports those whose transform merely moved, and hands over velocities and forces set
 * by code. After a step, writeBack copies moved dynamic bodies into their transforms and rigid
 * bodies. A pose stamp keeps the two directions apart, as writeBack stores the stamp of what it
 * wrote and the next sync does not take it for a move by code. The maps hold raw pointers into the
 * entry list, so an entry may leave only once its bodies are gone.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/events/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {
namespace {

using physics::BodyDesc;
using physics::Motion;
using physics::Shape;

float maxAbs(const vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Scale is baked into the shape, because a body carries only a position and a rotation. Any other
// collider type gives no shape, and rebuild then warns and skips it.
std::optional<Shape> shapeOf(const Collider& c, const vec3& scale) {
  Shape s;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    s.kind = Shape::Kind::Box;
    s.center = box->center * scale;
    // A mirrored scale makes the product negative, hence the absolute value: size 2 at scale -3
    // gives a half extent of 3.
    s.halfExtents = glm::abs(box->size * scale) * 0.5f;
    return s;
  }
  if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    s.kind = Shape::Kind::Sphere;
    s.center = sphere->center * scale;
    // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, -4, 2)
    // becomes 2.
    s.radius = std::fabs(sphere->radius) * maxAbs(scale);
    return s;
  }
  return std::nullopt;
}

// syncEntry compares the result with the tuning last applied, so a field written on the rigid body
// reaches the simulation at the next sync without a rebuild.
physics::Tuning tuningOf(const Rigidbody& rb) {
  physics::Tuning t;
  t.mass = rb.mass;
  t.linearDamping = std::clamp(rb.drag, 0.0f, 1.0f);
  t.angularDamping = std::clamp(rb.angularDrag, 0.0f, 1.0f);
  t.useGravity = rb.useGravity;
  t.fastMoving = rb.fastMoving;
  t.maxAngularSpeed = std::max(rb.maxAngularVelocity, 0.0f);
  return t;
}

// One group of colliders (the solid ones or the triggers) as shapes.
struct Part {
  // Both lists run in parallel: shape i was made from collider i, which colliderOf relies on to
  // turn a shape index back into a collider.
  std::vector<Handle<Collider>> colliders;
  std::vector<Shape> shapes;

  void describe(BodyDesc& d) const {
    d.shapes = shapes;
    if (const Collider* first = colliders.empty() ? nullptr : colliders.front().get()) {
      // Bullet keeps one material per body: the first collider's stands for all.
      d.restitution = first->restitution;
      d.friction = first->friction;
      d.rollingFriction = first->rollingFriction;
    }
  }
};

}  // namespace

// Folds in each transform from t up to the root, so a write to a distant parent also changes the
// stamp of its children.
std::uint64_t poseStamp(const Transform& t) {
  std::uint64_t h = 1469598103934665603ull;
  for (const Transform* p = &t; p; p = p->parent()) {
    h = (h ^ p->version()) * 1099511628211ull;
    // The address tells apart two parents that happen to have the same version, so reparenting
    // shows too.
    h = (h ^ reinterpret_cast<std::uintptr_t>(p)) * 1099511628211ull;
  }
  return h;
}

// Finding the address is not enough: a new object may live where a dead one did, so the entry's
// handle must still lead to this very object.
PhysicsEntry* Physics::World::existing(const GameObject& object) const {
  const auto it = byObject.find(&object);
  return it != byObject.end() && it->second->object.get() == &object ? it->second : nullptr;
}

PhysicsEntry& Physics::World::entryFor(GameObject& object) {
  if (PhysicsEntry* e = existing(object)) return *e;
  // An entry left by a dead object at the same address is dropped at the next sync.
  auto entry = std::make_unique<PhysicsEntry>();
  entry->object = Handle<GameObject>(&object);
  entry->key = &object;
  PhysicsEntry& e = *entry;
  entries.push_back(std::move(entry));
  // This may replace the mapping of a dead object's entry. The reference stays valid as the list
  // grows, since the entries are held by pointer.
  byObject[&object] = &e;
  return e;
}

Collider* Physics::World::colliderOf(physics::BodyId id, int shape) const {
  const auto it = byBody.find(id);
  if (it == byBody.end()) return nullptr;
  const PhysicsEntry& e = *it->second;
  // Main and extra bodies map to the same entry, so the id decides which list the shape index
  // counts in.
  const auto& parts = id == e.main ? e.mainParts : e.extraParts;
  if (shape < 0 || static_cast<std::size_t>(shape) >= parts.size()) return nullptr;
  return parts[static_cast<std::size_t>(shape)].get();
}

void Physics::World::removeBodies(PhysicsEntry& e) {
  // The extra body goes first because it may name the main one as its leader. Ids already 0 are
  // skipped, so a repeated call does no harm.
  for (physics::BodyId* id : {&e.extra, &e.main}) {
    if (*id == 0) continue;
    sim.remove(*id);
    byBody.erase(*id);
    *id = 0;
  }
  e.mainParts.clear();
  e.extraParts.clear();
  e.driven = false;
}

void Physics::World::sync() {
  for (auto& e : entries) syncEntry(*e);
  if (!emptied) return;
  emptied = false;
  // Entries are dropped only after the loop above, which would otherwise have its list changed
  // while walking it.
  std::erase_if(entries, [this](const std::unique_ptr<PhysicsEntry>& e) {
    if (e->main != 0 || e->extra != 0 || (e->object && (!e->colliders.empty() || e->rigidbody))) {
      return false;
    }
    const auto it = byObject.find(e->key);
    // The address may already belong to a newer object's entry, whose mapping must stay.
    if (it != byObject.end() && it->second == e.get()) byObject.erase(it);
    return true;
  });
}

void Physics::World::syncEntry(PhysicsEntry& e) {
  GameObject* object = e.object.get();
  // Colliders leave through detach as they are disabled or destroyed, which marks the entry:
  // only a marked entry can hold a dead one.
  if (e.dirty || !object) {
    std::erase_if(e.colliders, [](const Handle<Collider>& h) { return !h; });
  }
  Rigidbody* rb = e.rigidbody.get();
  // A handle that is not empty yet leads nowhere means the rigid body died while attached; the
  // entry must be rebuilt without it.
  if (!rb && e.rigidbody != Handle<Rigidbody>()) {
    e.rigidbody = {};
    e.dirty = true;
  }
  if (!object || (e.colliders.empty() && !rb)) {
    removeBodies(e);
    e.colliders.clear();
    e.rigidbody = {};
    emptied = true;
    return;
  }
  if (rb && rb->isKinematic() != e.kinematic) e.dirty = true;

  const Transform& t = object->transform();
  const std::uint64_t stamp = poseStamp(t);
  // Shapes contain the scale, so a new scale needs a rebuild, while a plain move only needs a new
  // pose.
  if (!e.dirty && stamp != e.stamp && t.lossyScale() != e.scale) e.dirty = true;
  if (e.dirty) {
    rebuild(e, stamp);
  } else if (stamp != e.stamp) {
    // Moved by code: teleport.
    const vec3 p = t.position();
    const quat q = t.rotation();
    if (e.main) sim.setPose(e.main, p, q);
    if (e.extra) sim.setPose(e.extra, p, q);
    e.stamp = stamp;
  }
  // Runs after a rebuild as well, so pending forces land on the new body and not on the one it
  // replaced.
  if (rb && e.main) {
    const physics::Tuning tuning = tuningOf(*rb);
    if (!(tuning == e.tuning)) {
      sim.tune(e.main, tuning);
      e.tuning = tuning;
    }
    pushMotion(e, *rb);
  }
}

void Physics::World::rebuild(PhysicsEntry& e, std::uint64_t stamp) {
  const Transform& t = e.object->transform();
  const vec3 scale = t.lossyScale();
  Part solid;
  Part trigger;
  for (const Handle<Collider>& h : e.colliders) {
    const Collider* c = h.get();
    if (!c || !c->enabled()) continue;
    const std::optional<Shape> shape = shapeOf(*c, scale);
    if (!shape) {
      log::warning("collider on '" + e.object->name() + "' has no shape (use a box or a sphere)");
      continue;
    }
    Part& part = c->isTrigger ? trigger : solid;
    part.colliders.push_back(h);
    part.shapes.push_back(*shape);
  }
  Rigidbody* rb = e.rigidbody.get();
  const bool hasSolid = !solid.shapes.empty();
  const bool hasTrigger = !trigger.shapes.empty();

  if (!rb && !hasSolid && !hasTrigger) {
    removeBodies(e);
  } else {
    // A rigid body without usable colliders also comes through here, with an empty trigger part;
    // it gets a shapeless body that is not a sensor.
    const Part& mainPart = hasSolid ? solid : trigger;
    BodyDesc main;
    mainPart.describe(main);
    main.sensor = !hasSolid && hasTrigger;
    main.motion = !rb ? Motion::Static : rb->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    main.position = t.position();
    main.rotation = t.rotation();
    if (rb) {
      main.tuning = tuningOf(*rb);
      // The new body starts from its description alone, so without these a moving object would
      // stop whenever a collider was added.
      main.velocity = rb->velocity_;
      main.angularVelocity = rb->angularVelocity_;
    }
    // The main body is placed first because the extra one needs its id as leader.
    place(e, e.main, main);
    e.mainParts = mainPart.colliders;

    if (hasSolid && hasTrigger) {
      BodyDesc extra;
      trigger.describe(extra);
      extra.sensor = true;
      extra.leader = rb ? e.main : 0;
      extra.position = main.position;
      extra.rotation = main.rotation;
      place(e, e.extra, extra);
      e.extraParts = trigger.colliders;
    } else if (e.extra) {
      sim.remove(e.extra);
      byBody.erase(e.extra);
      e.extra = 0;
      e.extraParts.clear();
    }
    e.driven = rb && !rb->isKinematic();
    e.kinematic = rb && rb->isKinematic();
    e.tuning = main.tuning;
  }
  e.stamp = stamp;
  e.scale = scale;
  e.dirty = false;
}

// Replacing keeps the id, so byBody needs a new mapping only for a body that is added.
void Physics::World::place(PhysicsEntry& e, physics::BodyId& id, const BodyDesc& desc) {
  if (id) {
    sim.replace(id, desc);
  } else {
    id = sim.add(desc);
    byBody[id] = &e;
  }
}

void Physics::World::pushMotion(PhysicsEntry& e, Rigidbody& rb) {
  if (e.driven) {
    if (rb.velocityWritten_) sim.setVelocity(e.main, rb.velocity_);
    if (rb.angularVelocityWritten_) sim.setAngularVelocity(e.main, rb.angularVelocity_);
    if (rb.pendingForce_ != vec3(0.0f)) sim.addForce(e.main, rb.pendingForce_);
    if (rb.pendingTorque_ != vec3(0.0f)) sim.addTorque(e.main, rb.pendingTorque_);
    if (rb.pendingAngularImpulse_ != vec3(0.0f))
      sim.addAngularImpulse(e.main, rb.pendingAngularImpulse_);
  }
  // Cleared for kinematic bodies too, so requests are handed over once at most and none waits to
  // act after a later switch to dynamic.
  rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
  rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularImpulse_ = vec3(0.0f);
}

void Physics::World::writeBack() {
  // A body that slept through the step left its transform and velocities as they were.
  for (const physics::Moved& moved : sim.moved()) {
    const physics::BodyId id = moved.body;
    const auto it = byBody.find(id);
    if (it == byBody.end()) continue;
    PhysicsEntry* e = it->second;
    // Only the main body of a dynamic entry steers the transform; a trigger body that rides along
    // must not write it.
    if (!e->driven || e->main != id) continue;
    Rigidbody* rb = e->rigidbody.get();
    GameObject* object = e->object.get();
    if (!rb || !object) continue;
    const physics::BodyState m = sim.state(id);
    Transform& t = object->transform();
    // What the step started from (where code put the body, if it did) is kept for drawing.
    rb->stepStartPosition_ = moved.fromPosition;
    rb->stepStartRotation_ = moved.fromRotation;
    if (m.awake) t.setPositionAndRotation(m.position, m.rotation);
    // Taken after the transform is written: sync then sees no teleport, and drawnPose knows that
    // it may blend.
    e->stamp = rb->steppedStamp_ = poseStamp(t);
    rb->velocity_ = m.velocity;
    rb->angularVelocity_ = m.angularVelocity;
  }
}

}  // namespace engine
