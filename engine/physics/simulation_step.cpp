#include <algorithm>
#include <cmath>

#include "engine/physics/simulation_impl.h"
#include "engine/physics/sweep.h"

namespace engine::physics {
namespace {

// A step is split at most this often; each split costs two extra solver calls.
constexpr int kMaxImpactsPerStep = 3;
// After stepping to an impact, the call that solves the bounce is kept this short, so that the
// rest of the step is planned again with the velocity after the bounce.
constexpr float kResolveCall = 0.0005f;
// Bullet skips calls shorter than its epsilon; nothing shorter than this is stepped alone.
constexpr float kMinCall = 1e-5f;
// Impacts are aimed this deep, so the next call sees a touching (not a predictive) contact.
constexpr float kSkin = 0.001f;
// An impact that would sink no deeper than this within the step is left to the solver.
constexpr float kSplitDepth = 0.01f;

std::uint64_t pairKey(BodyId a, BodyId b) {
  const auto lo = std::min(a, b);
  const auto hi = std::max(a, b);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

btVector3 pointVelocity(const Body& b, const btVector3& p) {
  if (!b.rigid) return {0, 0, 0};
  return b.v0 + b.w0.cross(p - b.com0);
}

struct Sweep {
  btVector3 start;
  btVector3 velocity;      ///< at the start of the call
  btVector3 acceleration;  ///< gravity and pending force
  float damping = 0;
  float radius = 0;

  // Velocity after one call of length t (Bullet integrates velocity, damps, then moves).
  btVector3 velocityAfter(float t) const {
    const btVector3 v = velocity + acceleration * t;
    return damping > 0 ? v * std::pow(1.0f - damping, t) : v;
  }
};

struct Impact {
  float time = 0;
  btVector3 normal{0, 0, 0};  ///< of the grown target at the point of impact
};

// Where the path start → start + d first touches the target's shape `s` (posed at `pose`)
// grown by `grow`; the time is a fraction of the path.
std::optional<Impact> sweepShape(const Shape& s, const btTransform& pose, const btVector3& start,
                                 const btVector3& d, float grow) {
  const btTransform shapePose = pose * btTransform(btQuaternion::getIdentity(), toBt(s.center));
  if (s.kind == Shape::Kind::Sphere) {
    const auto f = sweepPointSphere(toVec(start), toVec(d), toVec(shapePose.getOrigin()),
                                    std::fabs(s.radius) + grow);
    if (!f) return std::nullopt;
    return Impact{*f, (start + d * *f - shapePose.getOrigin()).safeNormalize()};
  }
  const btTransform inv = shapePose.inverse();
  const vec3 p = toVec(inv(start));
  const vec3 dl = toVec(inv.getBasis() * d);
  const vec3 h = glm::abs(s.halfExtents);
  const auto f = sweepPointRoundedBox(p, dl, h, grow);
  if (!f) return std::nullopt;
  const vec3 q = p + dl * *f;
  const vec3 away = q - glm::clamp(q, -h, h);
  const btVector3 local =
      glm::dot(away, away) > 0 ? toBt(glm::normalize(away)) : toBt(-dl).safeNormalize();
  return Impact{*f, shapePose.getBasis() * local};
}

// When, within a call of length `horizon`, the sweep first touches `s`. The path bends with the
// call's length (gravity acts over it), so the straight-line answer is refined.
std::optional<Impact> impactOn(const Sweep& sw, const Shape& s, const btTransform& pose, float grow,
                               float horizon) {
  std::optional<Impact> impact;
  float length = horizon;
  for (int i = 0; i < 3; ++i) {
    const auto hit = sweepShape(s, pose, sw.start, sw.velocityAfter(length) * horizon, grow);
    if (!hit) break;  // a grazing refinement that misses keeps the earlier (safe) answer
    impact = Impact{hit->time * horizon, hit->normal};
    length = std::max(impact->time, kMinCall);
  }
  return impact;
}

bool overlaps(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
              const btVector3& bmax) {
  for (int i = 0; i < 3; ++i) {
    if (amin[i] > bmax[i] || bmin[i] > amax[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<float> Simulation::Impl::earliestImpact(float horizon) const {
  std::optional<float> best;
  for (const auto& fast : bodies) {
    if (!fast->dynamic() || !fast->desc.tuning.fastMoving || fast->desc.sensor ||
        fast->desc.shapes.empty() || !fast->rigid->isActive()) {
      continue;
    }
    const btRigidBody& rb = *fast->rigid;
    Sweep sw;
    sw.start = rb.getWorldTransform() * fast->sweepCenter;
    sw.velocity = rb.getLinearVelocity();
    sw.acceleration = rb.getGravity() + fast->force * rb.getInvMass();
    sw.damping = rb.getLinearDamping();
    sw.radius = fast->sweepRadius;
    const float skin = std::min(kSkin, 0.1f * sw.radius);
    const float splitDepth = std::max(2 * skin, std::min(kSplitDepth, 0.25f * sw.radius));
    const btVector3 velocity = sw.velocityAfter(horizon);
    const btVector3 end = sw.start + velocity * horizon;
    btVector3 lo = sw.start;
    btVector3 hi = sw.start;
    lo.setMin(end);
    hi.setMax(end);
    const btVector3 pad(sw.radius, sw.radius, sw.radius);
    lo -= pad;
    hi += pad;

    const float grow = sw.radius - skin;
    for (const Body* target : targets) {
      if (target == fast.get()) continue;
      const btBroadphaseProxy* proxy = target->object->getBroadphaseHandle();
      if (!proxy || !overlaps(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      const btTransform& pose = target->object->getWorldTransform();
      for (const Shape& s : target->desc.shapes) {
        const auto impact = impactOn(sw, s, pose, grow, horizon);
        if (!impact) continue;
        // How far the rest of the call would carry the ball into the target: sinking no
        // deeper than the split depth (a ball rolling on the floor) is left to the solver.
        const float sink = -velocity.dot(impact->normal) * (horizon - impact->time);
        if (sink <= splitDepth) continue;
        if (!best || impact->time < *best) best = impact->time;
      }
    }
  }
  return best;
}

void Simulation::Impl::solverCall(float h) {
  for (auto& b : bodies) {
    if (!b->rigid) continue;
    b->v0 = b->rigid->getLinearVelocity();
    b->w0 = b->rigid->getAngularVelocity();
    b->com0 = b->rigid->getCenterOfMassPosition();
    // Bullet clears forces after every call: a force meant for the step is given to each.
    if (b->dynamic() && (!b->force.isZero() || !b->torque.isZero())) {
      b->rigid->applyCentralForce(b->force);
      b->rigid->applyTorque(b->torque);
    }
  }
  world.stepSimulation(h, 0, h);
  for (auto& b : bodies) {
    const float cap = b->desc.tuning.maxAngularSpeed;
    if (b->dynamic() && cap > 0) {
      const btVector3 w = b->rigid->getAngularVelocity();
      if (w.length2() > cap * cap) b->rigid->setAngularVelocity(w * (cap / w.length()));
    }
    if (b->desc.leader == 0 || !b->object) continue;
    if (const Body* leader = find(b->desc.leader); leader && leader->object) {
      b->object->setWorldTransform(leader->object->getWorldTransform());
      world.updateSingleAabb(b->object.get());
    }
  }
  collectTouching();
  ++calls;
  if (hook) hook();
}

void Simulation::Impl::collectTouching() {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    // A pair is reported in the broadphase's order (the body that entered the world first is
    // a), however the algorithm made its manifold: the sphere-box one puts the sphere first.
    const bool flip = m->getBody0()->getBroadphaseHandle()->m_uniqueId >
                      m->getBody1()->getBroadphaseHandle()->m_uniqueId;
    const auto* a =
        static_cast<const Body*>((flip ? m->getBody1() : m->getBody0())->getUserPointer());
    const auto* b =
        static_cast<const Body*>((flip ? m->getBody0() : m->getBody1())->getUserPointer());
    // A trigger riding on its own body does not touch it.
    if (!a || !b || a->desc.leader == b->id || b->desc.leader == a->id) continue;
    // A pair touches when a point is at or below zero distance, or the solver pushed on it.
    int deepest = -1;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > 0 && p.getAppliedImpulse() <= 0) continue;
      if (deepest < 0 || p.getDistance() < m->getContactPoint(deepest).getDistance()) deepest = j;
    }
    if (deepest < 0) continue;
    const std::uint64_t key = pairKey(a->id, b->id);
    // A compound makes one manifold per touching child: a pair counts once.
    if (!stepTouchingSet.insert(key).second) continue;
    stepTouching.push_back(key);
    if (std::binary_search(touching.begin(), touching.end(), key)) continue;

    const btManifoldPoint& p = m->getContactPoint(deepest);
    const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
    Contact c;
    c.a = a->id;
    c.b = b->id;
    c.shapeA = std::max(flip ? p.m_index1 : p.m_index0, 0);
    c.shapeB = std::max(flip ? p.m_index0 : p.m_index1, 0);
    c.sensor = a->desc.sensor || b->desc.sensor;
    c.point = toVec(point);
    c.normal = toVec(flip ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
    c.velocityA = toVec(pointVelocity(*a, point));
    c.velocityB = toVec(pointVelocity(*b, point));
    enters.push_back(c);
  }
}

void Simulation::Impl::refreshLists() {
  if (!listsStale) return;
  targets.clear();
  dynamics.clear();
  for (const auto& b : bodies) {
    if (b->solidTarget()) targets.push_back(b.get());
    if (b->dynamic()) dynamics.push_back(b.get());
  }
  listsStale = false;
}

bool Simulation::Impl::anythingMoves() const {
  // Velocities, forces and impulses wake their body, so an awake dynamic body is the only
  // motion left once nothing was changed from outside.
  return changed || std::any_of(dynamics.begin(), dynamics.end(),
                                [](const Body* b) { return b->rigid->isActive(); });
}

void Simulation::step(float dt) {
  Impl& s = *impl_;
  s.enters.clear();
  s.moved.clear();
  s.calls = 0;
  // Nothing happens in an empty step, nor in one where every body lies still as it was left:
  // in particular nothing stops touching.
  s.refreshLists();
  if (!(dt > 0) || !std::isfinite(dt) || !s.anythingMoves()) return;
  s.changed = false;
  for (auto& b : s.bodies) {
    if (!b->dynamic()) continue;
    b->awakeAtStart = b->rigid->isActive();
    b->start = b->rigid->getWorldTransform();
  }
  s.stepTouching.clear();
  s.stepTouchingSet.clear();
  float remaining = dt;
  int impacts = 0;
  while (remaining > 0) {
    float h = remaining;
    bool split = false;
    if (impacts < kMaxImpactsPerStep) {
      if (const auto t = s.earliestImpact(remaining); t && *t < remaining - 2 * kMinCall) {
        h = std::max(*t, kMinCall);
        split = true;
      }
    }
    s.solverCall(h);
    remaining -= h;
    if (split) {
      ++impacts;
      float r = std::min(kResolveCall, remaining);
      if (remaining - r < kMinCall) r = remaining;
      s.solverCall(r);
      remaining -= r;
    }
  }
  for (auto& b : s.bodies) {
    b->force = b->torque = btVector3(0, 0, 0);
    // A body that fell asleep during the step moved before it did, and Bullet stopped it.
    if (b->dynamic() && (b->awakeAtStart || b->rigid->isActive())) {
      s.moved.push_back({b->id, toVec(b->start.getOrigin()), toQuat(b->start.getRotation())});
    }
  }
  s.touching = s.stepTouching;
  std::sort(s.touching.begin(), s.touching.end());
}

}  // namespace engine::physics
