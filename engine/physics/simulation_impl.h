#pragma once

// Bullet lives here and in the simulation sources only.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/physics/simulation.h"

namespace engine::physics {

inline btVector3 toBt(const vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const quat& q) { return {q.x, q.y, q.z, q.w}; }
inline vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat toQuat(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Broadphase groups. Rays see only the solid ones; statics and kinematics do not pair with
// each other (nothing would move), and static triggers do not pair with statics.
enum Group : int {
  kDynamic = 1,
  kStatic = 2,
  kKinematic = 4,
  kStaticSensor = 16,
  kMovingSensor = 32,
  kRayMask = kDynamic | kStatic | kKinematic,
};

// Bullet's world without its continuous-collision pass: no body here sets a CCD motion
// threshold (fast balls are stepped to their impacts instead), so the pass would only predict
// every awake body's motion to find nothing.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

struct Body {
  BodyId id = 0;
  BodyDesc desc;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btCompoundShape> compound;  ///< when the shapes need one
  std::unique_ptr<btCollisionObject> object;
  btRigidBody* rigid = nullptr;  ///< `object` as a rigid body; null for a follower
  btVector3 force{0, 0, 0};
  btVector3 torque{0, 0, 0};
  // Velocities and centre of mass before the current solver call, for contact reports.
  btVector3 v0{0, 0, 0};
  btVector3 w0{0, 0, 0};
  btVector3 com0{0, 0, 0};
  bool awakeAtStart = false;  ///< of the current step
  btTransform start;          ///< pose at the start of the current step (dynamic bodies)
  // The sphere swept by a fast body, in its frame.
  btVector3 sweepCenter{0, 0, 0};
  float sweepRadius = 0;

  btCollisionShape* shape() const {
    return compound ? static_cast<btCollisionShape*>(compound.get()) : children.front().get();
  }
  bool dynamic() const { return rigid && desc.motion == Motion::Dynamic; }
  bool solidTarget() const {
    return !desc.sensor && desc.motion != Motion::Dynamic && !desc.shapes.empty();
  }
};

struct Simulation::Impl {
  Impl();
  ~Impl();

  Body* find(BodyId id) const;
  void build(Body& body) const;
  void insert(Body& body);
  void detach(Body& body);
  void wakeNeighbours(const Body& body);

  // Stepping (simulation_step.cpp).
  bool anythingMoves() const;
  void refreshLists();
  std::optional<float> earliestImpact(float horizon) const;
  void solverCall(float h);
  void collectTouching();

  btDefaultCollisionConfiguration config;
  // Ball against box by the closest point on the box, not by general convex-convex distance:
  // the same contacts at about half the cost. Registered on the dispatcher, which they outlive.
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<Body>> bodies;  ///< by increasing id: insertion order
  BodyId nextId = 1;
  btVector3 gravity{0, -9.81f, 0};

  std::vector<Contact> enters;
  std::vector<Moved> moved;
  std::vector<std::uint64_t> touching;      ///< pairs touching during the previous step, sorted
  std::vector<std::uint64_t> stepTouching;  ///< pairs touching so far in this step
  std::unordered_set<std::uint64_t> stepTouchingSet;
  int calls = 0;
  /// The bodies a fast ball's impact is looked for on, and the dynamic bodies, in body order;
  /// stale after a body is added, rebuilt or removed.
  std::vector<const Body*> targets;
  std::vector<const Body*> dynamics;
  bool listsStale = true;
  std::function<void()> hook;
  /// Something was added, rebuilt, removed, moved or pushed since the last solved step: the
  /// next step must run even if every dynamic body sleeps.
  bool changed = true;
};

}  // namespace engine::physics
