/*
 * Wraps a Bullet world behind bodies addressed by id and described by a BodyDesc. Adding and
 * replacing share one path, in which build makes the Bullet object from the description and insert
 * puts it into the world under its collision group, while detach takes it out again. The setters
 * look a body up by id, ignore an unknown one, and wake a dynamic body they change. Adding,
 * replacing or removing a body also marks the cached lists as stale. Ray casts lead from the
 * Bullet object back to the body through its user pointer.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/simulation_impl.h"

namespace engine::physics {
namespace {

// Small pools: a court has a few dozen bodies, and the default 4096-entry pools make creating
// a world several times dearer. Both pools fall back to the heap when full.
btDefaultCollisionConstructionInfo poolInfo() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Smallest box half extent and sphere radius, so a collider scaled to zero still has some size.
constexpr float kMinExtent = 1e-5f;
constexpr float kTimeToSleep = 0.5f;
constexpr float kShapelessRadius = 0.05f;

std::unique_ptr<btCollisionShape> makeShape(const Shape& s) {
  if (s.kind == Shape::Kind::Box) {
    return std::make_unique<btBoxShape>(toBt(glm::max(glm::abs(s.halfExtents), vec3(kMinExtent))));
  }
  return std::make_unique<btSphereShape>(std::max(std::fabs(s.radius), kMinExtent));
}

int groupOf(const BodyDesc& d) {
  if (d.shapes.empty()) return 0;
  // A sensor with a leader counts as moving whatever its own motion says, since it goes where the
  // leader goes.
  if (d.sensor) return d.motion == Motion::Static && d.leader == 0 ? kStaticSensor : kMovingSensor;
  switch (d.motion) {
    case Motion::Dynamic:
      return kDynamic;
    case Motion::Kinematic:
      return kKinematic;
    case Motion::Static:
      break;
  }
  return kStatic;
}

// Bullet's default filter pairs two bodies only if each one's mask holds the other's group, so
// this table must stay symmetric: a group added to one case needs its counterpart in the other.
// Static and kinematic bodies do not list each other, as neither can be pushed.
int maskOf(int group) {
  switch (group) {
    case kDynamic:
      return kDynamic | kStatic | kKinematic | kStaticSensor | kMovingSensor;
    case kStatic:
      return kDynamic | kMovingSensor;
    case kKinematic:
      return kDynamic | kStaticSensor | kMovingSensor;
    case kStaticSensor:
      return kDynamic | kKinematic | kMovingSensor;
    case kMovingSensor:
      return kDynamic | kStatic | kKinematic | kStaticSensor | kMovingSensor;
    default:
      return 0;  // a shapeless body touches nothing
  }
}

btTransform poseOf(const vec3& p, const quat& q) { return btTransform(toBt(q), toBt(p)); }

// Bullet takes mass 0 for an immovable body, so a dynamic one keeps at least a tiny mass.
float dynamicMass(const Tuning& t) { return std::max(t.mass, 1e-6f); }

void applyGravitySetting(btRigidBody& rb, bool useGravity, const btVector3& g) {
  if (useGravity) {
    // The flag matters besides the value: Bullet hands the world's gravity to bodies that lack it,
    // which would undo a zero set here.
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(g);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
}

void applyFastMoving(Body& b) {
  if (!b.rigid) return;
  // A predictive contact (one still apart) that the solver acts on swallows the bounce; a fast
  // ball only reacts to touching contacts, which the impact splitting provides.
  b.rigid->setContactProcessingThreshold(b.desc.tuning.fastMoving ? 0 : BT_LARGE_FLOAT);
}

}  // namespace

Simulation::Impl::Impl() : config(poolInfo()) {
  // A body that has come to rest sleeps half a second later instead of Bullet's two.
  gDeactivationTime = kTimeToSleep;
  // A pair can arrive in either order, so both are registered; the flag tells the second one that
  // the box comes first.
  boxSphere.m_swapped = true;
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  world.setGravity(gravity);
  // Bullet now refreshes the bounding boxes of active bodies only, so code that moves a resting
  // body must update its box itself.
  world.setForceUpdateAllAabbs(false);
  // Without this a deep contact is corrected through the velocity, which over-bounces after a
  // split step; with it every correction of position stays out of the velocity.
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

Simulation::Impl::~Impl() {
  // Each body has to leave the world while the world still exists, and before its collision object
  // is freed.
  for (auto& b : bodies) detach(*b);
}

// The binary search needs the list sorted by id. add appends growing ids and remove keeps the
// order; an unknown id gives null.
Body* Simulation::Impl::find(BodyId id) const {
  auto it = std::lower_bound(bodies.begin(), bodies.end(), id,
                             [](const std::unique_ptr<Body>& b, BodyId v) { return b->id < v; });
  return it != bodies.end() && (*it)->id == id ? it->get() : nullptr;
}

// Makes the Bullet object but does not put it into the world. A former object must be detached
// first, because the shapes it points to are freed here.
void Simulation::Impl::build(Body& b) const {
  const BodyDesc& d = b.desc;
  b.children.clear();
  b.compound.reset();
  if (d.shapes.empty()) {
    // Gives a body without colliders a mass and inertia to move with; its group and mask of 0 keep
    // this sphere from touching anything.
    b.children.push_back(std::make_unique<btSphereShape>(kShapelessRadius));
  } else {
    for (const Shape& s : d.shapes) b.children.push_back(makeShape(s));
  }
  const bool offset = std::any_of(d.shapes.begin(), d.shapes.end(),
                                  [](const Shape& s) { return s.center != vec3(0.0f); });
  // A bare Bullet shape sits at the body's origin, so even a single shape needs a compound when it
  // is off centre.
  if (d.shapes.size() > 1 || offset) {
    // The argument turns on a bounding-box tree over the children: 8 shapes are tested one by one,
    // 9 get the tree.
    b.compound = std::make_unique<btCompoundShape>(d.shapes.size() > 8);
    // Children go in by description order, so the child index of a hit is also the shape index.
    for (std::size_t i = 0; i < d.shapes.size(); ++i) {
      b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(d.shapes[i].center)),
                                b.children[i].get());
    }
  }
  const btTransform pose = poseOf(d.position, d.rotation);

  // A follower is a plain collision object without mass or velocity. The null rigid pointer makes
  // insert and detach use the matching Bullet calls.
  if (d.leader != 0) {
    b.rigid = nullptr;
    b.object = std::make_unique<btCollisionObject>();
    b.object->setCollisionShape(b.shape());
    b.object->setWorldTransform(pose);
    b.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    const float mass = d.motion == Motion::Dynamic ? dynamicMass(d.tuning) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) b.shape()->calculateLocalInertia(mass, inertia);
    // There is no motion state, so the pose is read from and written to the body itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape(), inertia);
    info.m_startWorldTransform = pose;
    info.m_restitution = d.restitution;
    info.m_friction = d.friction;
    info.m_linearDamping = d.tuning.linearDamping;
    info.m_angularDamping = d.tuning.angularDamping;
    auto rb = std::make_unique<btRigidBody>(info);
    if (d.motion == Motion::Kinematic) {
      // Mass 0 made the body static; a kinematic one trades that flag for its own and is kept from
      // sleeping, so it stays active whenever code moves it.
      rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setActivationState(DISABLE_DEACTIVATION);
    }
    if (d.motion == Motion::Dynamic) {
      rb->setLinearVelocity(toBt(d.velocity));
      rb->setAngularVelocity(toBt(d.angularVelocity));
      // A body as round in inertia as a ball feels no gyroscopic torque; Bullet would still
      // spend a Newton step per body and solver call finding that out.
      if (inertia.x() == inertia.y() && inertia.y() == inertia.z()) {
        rb->setFlags(rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      }
    }
    b.rigid = rb.get();
    b.object = std::move(rb);
  }
  b.object->setRestitution(d.restitution);
  b.object->setFriction(d.friction);
  b.object->setRollingFriction(d.rollingFriction);
  if (d.sensor) {
    // Contacts are still found but push nothing, which is what a trigger needs.
    b.object->setCollisionFlags(b.object->getCollisionFlags() |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  // The Body must keep its address while in the world; the list holds pointers, so its growth does
  // not move it.
  b.object->setUserPointer(&b);

  // A lone sphere is taken exactly. Bullet's bounding sphere encloses the bounding box, so a ball
  // of radius 1 would come out at about 1.73.
  if (d.shapes.size() == 1 && d.shapes[0].kind == Shape::Kind::Sphere) {
    b.sweepCenter = toBt(d.shapes[0].center);
    b.sweepRadius = std::max(std::fabs(d.shapes[0].radius), kMinExtent);
  } else {
    b.shape()->getBoundingSphere(b.sweepCenter, b.sweepRadius);
  }
  applyFastMoving(b);
}

void Simulation::Impl::insert(Body& b) {
  const int group = groupOf(b.desc);
  if (b.rigid) {
    world.addRigidBody(b.rigid, group, maskOf(group));
    // Must follow addRigidBody, which gives a new body the world's gravity.
    applyGravitySetting(*b.rigid, b.desc.tuning.useGravity, gravity);
  } else {
    world.addCollisionObject(b.object.get(), group, maskOf(group));
  }
}

// Must run before the body leaves the world, as removal drops its manifolds. One without contacts
// only says that the bounding boxes are near, so it wakes nothing.
void Simulation::Impl::wakeNeighbours(const Body& b) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* other = nullptr;
    if (m->getBody0() == b.object.get()) other = m->getBody1();
    if (m->getBody1() == b.object.get()) other = m->getBody0();
    if (other) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

// The id, description and shapes stay, so replace can build anew in the same Body. A second call
// finds no object and returns.
void Simulation::Impl::detach(Body& b) {
  if (!b.object) return;
  // What rested on it must fall: sleeping bodies would otherwise hang in the air.
  wakeNeighbours(b);
  if (b.rigid) {
    world.removeRigidBody(b.rigid);
  } else {
    world.removeCollisionObject(b.object.get());
  }
  b.object.reset();
  b.rigid = nullptr;
}

Simulation::Simulation() : impl_(std::make_unique<Impl>()) {}
Simulation::~Simulation() = default;

BodyId Simulation::add(const BodyDesc& desc) {
  auto body = std::make_unique<Body>();
  body->id = impl_->nextId++;
  body->desc = desc;
  impl_->build(*body);
  impl_->insert(*body);
  impl_->bodies.push_back(std::move(body));
  impl_->changed = impl_->listsStale = true;
  return impl_->bodies.back()->id;
}

void Simulation::replace(BodyId id, const BodyDesc& desc) {
  Body* b = impl_->find(id);
  if (!b) return;
  impl_->detach(*b);
  b->desc = desc;
  // Forces collected for the old object do not carry over; its velocities do only if the
  // description holds them.
  b->force = b->torque = btVector3(0, 0, 0);
  impl_->build(*b);
  impl_->insert(*b);
  impl_->changed = impl_->listsStale = true;
}

void Simulation::remove(BodyId id) {
  Body* b = impl_->find(id);
  if (!b) return;
  impl_->detach(*b);
  impl_->changed = impl_->listsStale = true;
  std::erase_if(impl_->bodies, [id](const std::unique_ptr<Body>& x) { return x->id == id; });
}

std::size_t Simulation::bodyCount() const { return impl_->bodies.size(); }

void Simulation::setGravity(const vec3& g) {
  impl_->gravity = toBt(g);
  impl_->world.setGravity(impl_->gravity);
  impl_->changed = true;
  // Bullet passes a new gravity on to active bodies only; this loop reaches sleeping ones too,
  // without waking them.
  for (auto& b : impl_->bodies) {
    if (b->dynamic()) applyGravitySetting(*b->rigid, b->desc.tuning.useGravity, impl_->gravity);
  }
}

void Simulation::tune(BodyId id, const Tuning& t) {
  Body* b = impl_->find(id);
  if (!b || b->desc.tuning == t) return;
  b->desc.tuning = t;
  applyFastMoving(*b);
  // Other bodies only store the values, since mass, damping and gravity do not act on them.
  if (!b->dynamic()) return;
  btRigidBody& rb = *b->rigid;
  rb.setDamping(t.linearDamping, t.angularDamping);
  applyGravitySetting(rb, t.useGravity, impl_->gravity);
  const float mass = dynamicMass(t);
  // Inertia grows with mass, so both are set together. The mass is read back from its inverse, and
  // a rounding difference merely sets the same values again.
  if (mass != 1.0f / rb.getInvMass()) {
    btVector3 inertia(0, 0, 0);
    b->shape()->calculateLocalInertia(mass, inertia);
    rb.setMassProps(mass, inertia);
    rb.updateInertiaTensor();
    // setMassProps resets the body's gravity to the world's.
    applyGravitySetting(rb, t.useGravity, impl_->gravity);
  }
  rb.activate(true);
  impl_->changed = true;
}

void Simulation::setPose(BodyId id, const vec3& position, const quat& rotation) {
  Body* b = impl_->find(id);
  if (!b) return;
  const btTransform pose = poseOf(position, rotation);
  b->desc.position = position;
  b->desc.rotation = rotation;
  if (b->rigid) {
    // The velocity is left alone, so a teleported body keeps moving as before.
    b->rigid->setCenterOfMassTransform(pose);
    if (b->dynamic()) b->rigid->activate(true);
  } else {
    b->object->setWorldTransform(pose);
  }
  // Without this a resting body would keep its old bounding box, and ray casts would look for it
  // in the wrong place.
  impl_->world.updateSingleAabb(b->object.get());
  impl_->changed = true;
}

void Simulation::setVelocity(BodyId id, const vec3& v) {
  Body* b = impl_->find(id);
  if (!b || !b->dynamic()) return;
  b->rigid->setLinearVelocity(toBt(v));
  // Bullet does not move a sleeping body, so the new velocity would have no effect until something
  // else woke it.
  b->rigid->activate(true);
}

void Simulation::setAngularVelocity(BodyId id, const vec3& w) {
  Body* b = impl_->find(id);
  if (!b || !b->dynamic()) return;
  b->rigid->setAngularVelocity(toBt(w));
  b->rigid->activate(true);
}

void Simulation::addForce(BodyId id, const vec3& force) {
  Body* b = impl_->find(id);
  if (!b || !b->dynamic()) return;
  // Summed here instead of going to Bullet at once: two calls with 5 N along one axis leave 10 N.
  b->force += toBt(force);
  b->rigid->activate(true);
}

void Simulation::addTorque(BodyId id, const vec3& torque) {
  Body* b = impl_->find(id);
  if (!b || !b->dynamic()) return;
  b->torque += toBt(torque);
  b->rigid->activate(true);
}

void Simulation::addAngularImpulse(BodyId id, const vec3& impulse) {
  Body* b = impl_->find(id);
  if (!b || !b->dynamic()) return;
  // Unlike a torque, this changes the spin at once, by an amount that depends on the inertia.
  b->rigid->applyTorqueImpulse(toBt(impulse));
  b->rigid->activate(true);
}

// An unknown id gives a default state, and a body with a leader leaves the velocities at their
// defaults.
BodyState Simulation::state(BodyId id) const {
  const Body* b = impl_->find(id);
  if (!b) return {};
  const btTransform& pose = b->object->getWorldTransform();
  BodyState m;
  m.position = toVec(pose.getOrigin());
  m.rotation = toQuat(pose.getRotation());
  if (b->rigid) {
    m.velocity = toVec(b->rigid->getLinearVelocity());
    m.angularVelocity = toVec(b->rigid->getAngularVelocity());
  }
  m.awake = b->object->isActive();
  return m;
}

const std::vector<Contact>& Simulation::enters() const { return impl_->enters; }
const std::vector<Moved>& Simulation::moved() const { return impl_->moved; }
int Simulation::lastStepCalls() const { return impl_->calls; }
void Simulation::setSolverCallHook(std::function<void()> hook) { impl_->hook = std::move(hook); }

namespace {

// The closest hit, plus which shape of a compound it was (Bullet reports a compound's child
// index as the triangle index of the hit).
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int shape = 0;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Overwriting is enough, because Bullet reports only hits nearer than the best so far: the
    // last index written belongs to the nearest. A bare shape has no child index and counts as 0.
    shape = r.m_localShapeInfo && r.m_localShapeInfo->m_triangleIndex >= 0
                ? r.m_localShapeInfo->m_triangleIndex
                : 0;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

constexpr float kMaxRayDistance = 1e6f;

}  // namespace

std::optional<RayHit> Simulation::raycast(const vec3& origin, const vec3& direction,
                                          float maxDistance) const {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is refused too; it would slip through a test for
  // being zero or less.
  if (!(maxDistance > 0) || !(len > 0) || !std::isfinite(len)) return std::nullopt;
  // An infinite distance would give an end point that is not finite, so it is cut to 1e6.
  const float reach = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = toBt(origin);
  // The direction need not have unit length: (0, 0, 2) with a reach of 10 still ends 10 away.
  const btVector3 to = toBt(origin + direction / len * reach);
  ClosestHit hit(from, to);
  // The ray counts as a dynamic body, so it meets only what accepts those; shapeless bodies, with
  // their empty mask, are passed by.
  hit.m_collisionFilterGroup = kDynamic;
  hit.m_collisionFilterMask = kRayMask;
  impl_->world.rayTest(from, to, hit);
  if (!hit.hasHit()) return std::nullopt;
  const auto* body = static_cast<const Body*>(hit.m_collisionObject->getUserPointer());
  if (!body) return std::nullopt;
  // The fraction runs along the ray's whole length: 0.25 of a reach of 40 is a distance of 10.
  return RayHit{body->id, hit.shape, toVec(hit.m_hitPointWorld),
                toVec(hit.m_hitNormalWorld.normalized()), hit.m_closestHitFraction * reach};
}

}  // namespace engine::physics
