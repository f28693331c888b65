#include "engine/physics/physics.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Calls `hook` on every live component of `target`, for as long as the target and the other
// collider live: a hook may destroy either, or deactivate the target.
template <class Hook>
void deliver(const Handle<GameObject>& target, const Handle<Collider>& other, Hook hook) {
  GameObject* object = target.get();
  if (!object) return;
  std::vector<Handle<Component>> receivers;
  receivers.reserve(object->components().size());
  for (const auto& c : object->components()) receivers.emplace_back(c.get());
  for (const Handle<Component>& h : receivers) {
    if (!other || !target) return;
    Component* c = h.get();
    if (c && c->isLive()) hook(*c);
  }
}

}  // namespace

Physics::Physics(App& app) : app_(app), world_(std::make_unique<World>()) {}
Physics::~Physics() = default;

void Physics::step(float dt) {
  World& w = *world_;
  w.sync();
  if (gravity != w.gravity) {
    w.gravity = gravity;
    w.sim.setGravity(gravity);
  }
  w.sim.step(dt);
  w.writeBack();

  // Hooks may change the world (destroy, deactivate, add colliders): work from a copy, and
  // resolve every collider again before each call.
  const std::vector<physics::Contact> enters = w.sim.enters();
  for (const physics::Contact& c : enters) {
    Collider* ca = w.colliderOf(c.a, c.shapeA);
    Collider* cb = w.colliderOf(c.b, c.shapeB);
    if (!ca || !cb) continue;
    const Handle<Collider> a(ca);
    const Handle<Collider> b(cb);
    const Handle<GameObject> objectA(&ca->gameObject());
    const Handle<GameObject> objectB(&cb->gameObject());
    if (c.sensor) {
      deliver(objectA, b, [&](Component& r) { r.onTriggerEnter(*b); });
      deliver(objectB, a, [&](Component& r) { r.onTriggerEnter(*a); });
      continue;
    }
    // The normal points from b to a: a closes on b when its relative velocity opposes it.
    if (glm::dot(c.velocityA - c.velocityB, c.normal) >= 0) continue;
    deliver(objectA, b, [&](Component& r) {
      r.onCollisionEnter(Collision{b.get(), objectB.get(), c.velocityB - c.velocityA, c.point});
    });
    deliver(objectB, a, [&](Component& r) {
      r.onCollisionEnter(Collision{a.get(), objectA.get(), c.velocityA - c.velocityB, c.point});
    });
  }
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) const {
  world_->sync();
  const auto hit = world_->sim.raycast(ray.origin, ray.direction, maxDistance);
  if (!hit) return std::nullopt;
  Collider* collider = world_->colliderOf(hit->body, hit->shape);
  if (!collider) return std::nullopt;
  return RaycastHit{collider, hit->point, hit->normal, hit->distance};
}

std::size_t Physics::bodyCount() const { return world_->sim.bodyCount(); }

void Physics::attach(Collider& collider) {
  PhysicsEntry& e = world_->entryFor(collider.gameObject());
  const Handle<Collider> h(&collider);
  if (std::find(e.colliders.begin(), e.colliders.end(), h) == e.colliders.end()) {
    e.colliders.push_back(h);
    e.dirty = true;
  }
}

void Physics::detach(Collider& collider) {
  PhysicsEntry* e = world_->existing(collider.gameObject());
  if (!e) return;
  if (std::erase_if(e->colliders,
                    [&](const Handle<Collider>& h) { return h.get() == &collider; })) {
    e->dirty = true;
  }
}

void Physics::attach(Rigidbody& body) {
  PhysicsEntry& e = world_->entryFor(body.gameObject());
  if (e.rigidbody.get() != &body) {
    e.rigidbody = Handle<Rigidbody>(&body);
    e.dirty = true;
  }
}

void Physics::detach(Rigidbody& body) {
  PhysicsEntry* e = world_->existing(body.gameObject());
  if (e && e->rigidbody.get() == &body) {
    e->rigidbody = {};
    e->dirty = true;
  }
}

}  // namespace engine
