// The floor the physics layer is measured against: the court and the shots of court_shots.h
// on Bullet alone, one stepSimulation per step and a scan of the manifolds for the basket's
// entries. The world is set up as the layer sets up its own, so that what differs is the
// layer's work (scene sync, impact splitting, write-back, contact reports), not Bullet's.
//
//   physics_peer PLAY STEPS     PLAY: game or forty
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/physics/court_shots.h"

namespace {

using namespace court_shots;

btVector3 bt(const Vec& v) { return {v.x, v.y, v.z}; }

class World : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // No body sets a motion threshold for continuous collision: the pass would find nothing.
  void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// Both pools hold 256 entries. A function builds the settings because the configuration needs them
// in its constructor, which runs in Court's member initializers.
btDefaultCollisionConstructionInfo poolInfo() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

// Owns the whole Bullet world. The member order matters: the world holds raw pointers to the
// dispatcher, broadphase, solver and configuration, so those are declared first and destroyed
// last. Shapes and bodies come after the world and die before it, which is why the destructor
// takes the bodies out first.
struct Court {
  btDefaultCollisionConfiguration config{poolInfo()};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  World world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  btCollisionObject* gate = nullptr;
  btSphereShape ballShape{kBallRadius};
  std::vector<std::unique_ptr<btRigidBody>> balls;
  std::vector<bool> inGate;
  std::vector<bool> inPlay;

  Court() {
    gDeactivationTime = 0.5f;
    // The dispatcher looks up an algorithm by the ordered pair of shape types, so both orders are
    // registered; the swapped one tells the algorithm that the sphere is the second body.
    boxSphere.m_swapped = true;
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes the bounding boxes of active objects only, which leaves out the fixed
    // court and sleeping balls.
    world.setForceUpdateAllAabbs(false);
    // At 0, penetrating contacts of any depth are corrected by split impulse, which moves the
    // bodies apart without adding to their velocity.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;

    fixed(std::make_unique<btBoxShape>(bt(kFloorHalf)), kFloorCenter, kFloorFriction)
        .setRollingFriction(kFloorRollingFriction);
    fixed(std::make_unique<btBoxShape>(bt(kBoardHalf)), kBoardCenter, kFriction);
    auto rim = std::make_unique<btCompoundShape>(true);
    for (int i = 0; i < kRimSpheres; ++i) {
      // A compound shape does not own its children, so the court keeps them alive in shapes.
      shapes.push_back(std::make_unique<btSphereShape>(kRimTube));
      const Vec c = rimSphere(i);
      rim->addChildShape(btTransform(btQuaternion::getIdentity(), bt(c) - bt(kRimCenter)),
                         shapes.back().get());
    }
    fixed(std::move(rim), kRimCenter, kFriction);
    gate = &fixed(std::make_unique<btBoxShape>(bt(kGateHalf)), kGateCenter, kFriction);
    // The gate still gets contact manifolds, which gateEnters reads, but the solver does not push
    // balls away from it.
    gate->setCollisionFlags(gate->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

  ~Court() {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      if (inPlay[i]) world.removeRigidBody(balls[i].get());
    }
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  // Adds an immovable body: Bullet treats mass 0 as static. The body keeps only a raw pointer to
  // its shape, so the shape is stored beside it. The returned reference stays valid as the vectors
  // grow, because each body has its own heap allocation.
  btCollisionObject& fixed(std::unique_ptr<btCollisionShape> shape, const Vec& at, float friction) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), bt(at));
    info.m_restitution = kRestitution;
    info.m_friction = friction;
    objects.push_back(std::make_unique<btRigidBody>(info));
    shapes.push_back(std::move(shape));
    world.addRigidBody(static_cast<btRigidBody*>(objects.back().get()));
    return *objects.back();
  }

  void makeBalls(int n) {
    btVector3 inertia;
    // One shape and one inertia serve all balls. For a solid sphere it is 0.4 * mass * radius
    // squared: 0.4 * 0.6 * 0.0144 = 0.003456 about each axis.
    ballShape.calculateLocalInertia(kBallMass, inertia);
    for (int i = 0; i < n; ++i) {
      btRigidBody::btRigidBodyConstructionInfo info(kBallMass, nullptr, &ballShape, inertia);
      info.m_restitution = kBallRestitution;
      info.m_friction = kBallFriction;
      info.m_angularDamping = kBallAngularDamping;
      balls.push_back(std::make_unique<btRigidBody>(info));
      // The solver skips contact points whose distance is above this threshold, so a ball is not
      // acted on while a gap remains.
      balls.back()->setContactProcessingThreshold(0);
      // A sphere feels no gyroscopic torque.
      balls.back()->setFlags(balls.back()->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
      // gateEnters turns a touching body back into its pool slot through this index.
      balls.back()->setUserIndex(i);
    }
    inGate.assign(balls.size(), false);
    inPlay.assign(balls.size(), false);
  }

  // The ball must not be in the world yet; retire it first if it is. It is activated by force
  // because it may have fallen asleep in its previous flight.
  void throwBall(int i, const Shot& s) {
    btRigidBody& b = *balls[i];
    b.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(s.from)));
    b.setLinearVelocity(bt(s.velocity));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.activate(true);
    world.addRigidBody(&b);
    inPlay[i] = true;
  }

  void retire(int i) {
    world.removeRigidBody(balls[i].get());
    inPlay[i] = false;
    // Forgetting the contact lets the ball's next flight count as a new entry.
    inGate[i] = false;
  }

  // Balls that began to touch the gate in this step.
  int gateEnters() {
    std::vector<bool> touching(balls.size(), false);
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* p = dispatcher.getManifoldByIndexInternal(m);
      // A manifold exists while two bounding boxes overlap, even if the shapes do not touch.
      if (p->getNumContacts() == 0) continue;
      const btCollisionObject* other = p->getBody0() == gate   ? p->getBody1()
                                       : p->getBody1() == gate ? p->getBody0()
                                                               : nullptr;
      // Static bodies are not paired with each other by Bullet's default filter, so whatever
      // touches the gate is a ball and has a valid index.
      if (other) touching[static_cast<std::size_t>(other->getUserIndex())] = true;
    }
    int enters = 0;
    for (std::size_t i = 0; i < balls.size(); ++i) {
      // Only the change from apart to touching counts: a ball in the gate during steps 10 to 14
      // adds 1 at step 10 and nothing after.
      enters += touching[i] && !inGate[i];
      inGate[i] = touching[i];
    }
    return enters;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const Play* play = argc == 3 ? playNamed(argv[1]) : nullptr;
  const int steps = argc == 3 ? std::atoi(argv[2]) : 0;
  if (!play || steps <= 0) {
    std::fprintf(stderr, "usage: physics_peer game|forty STEPS\n");
    return 2;
  }
  Court court;
  court.makeBalls(play->ballsInPool);
  std::vector<int> thrownAt(court.balls.size(), 0);
  int entries = 0;
  for (int step = 0; step < steps; ++step) {
    if (step % play->shotEvery == 0) {
      const int n = step / play->shotEvery;
      const int i = n % play->ballsInPool;
      // In the forty play shot 40 needs ball 0 at step 200, before the loop below has retired it;
      // without this the body would be added to the world twice.
      if (court.inPlay[static_cast<std::size_t>(i)]) court.retire(i);
      court.throwBall(i, shot(n));
      thrownAt[static_cast<std::size_t>(i)] = step;
    }
    for (std::size_t i = 0; i < court.balls.size(); ++i) {
      if (court.inPlay[i] && step - thrownAt[i] >= play->lifeSteps)
        court.retire(static_cast<int>(i));
    }
    // With 0 substeps allowed, Bullet advances by exactly the given time in one step. Its
    // accumulator, which could run no step or two after rounding, is left out.
    court.world.stepSimulation(kStep, 0, kStep);
    entries += court.gateEnters();
  }
  std::printf("peer %s: %d steps, %d basket entries\n", play->name, steps, entries);
  return 0;
}
