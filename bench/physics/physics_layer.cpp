// The physics layer playing the court and the shots of court_shots.h, as the game drives it:
// scene objects with colliders and rigid bodies in a headless app, balls taken from a pool and
// put back, a trigger component counting the basket's entries, one Physics::step per step.
// Compared with physics_peer (Bullet alone) by bench/frame_instructions.sh.
//
//   physics_layer PLAY STEPS     PLAY: game or forty
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/physics/court_shots.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"

namespace {

using namespace court_shots;

engine::vec3 v3(const Vec& v) { return {v.x, v.y, v.z}; }

// Counts the balls that enter the basket's trigger. main finds it by its type once the scene is
// built and prints the total after the last step.
struct Gate : engine::Component {
  int entries = 0;
  void onTriggerEnter(engine::Collider&) override { ++entries; }
};

// Takes half extents, as court_shots.h gives them, and doubles them into the collider's full size:
// the floor's half height 0.5 becomes 1, and centred at y -0.5 its top lies at y 0. The collider
// is returned so that the caller can override the defaults set here, as the floor does with its
// friction.
engine::BoxCollider& box(engine::Scene& s, const char* name, const Vec& at, const Vec& half) {
  engine::GameObject& o = s.create(name);
  o.transform().setPosition(v3(at));
  auto& c = o.addComponent<engine::BoxCollider>();
  c.size = v3(half) * 2.0f;
  c.restitution = kRestitution;
  c.friction = kFriction;
  return c;
}

void buildCourt(engine::Scene& s, int balls) {
  auto& floor = box(s, "floor", kFloorCenter, kFloorHalf);
  floor.friction = kFloorFriction;
  floor.rollingFriction = kFloorRollingFriction;
  box(s, "board", kBoardCenter, kBoardHalf);
  engine::GameObject& hoop = s.create("hoop");
  hoop.transform().setPosition(v3(kRimCenter));
  for (int i = 0; i < kRimSpheres; ++i) {
    auto& sphere = hoop.addComponent<engine::SphereCollider>();
    // Collider centres are relative to the object, which stands at the rim's centre, while
    // rimSphere gives world positions.
    sphere.center = v3(rimSphere(i)) - v3(kRimCenter);
    sphere.radius = kRimTube;
    sphere.restitution = kRestitution;
    sphere.friction = kFriction;
  }
  auto& gate = box(s, "gate", kGateCenter, kGateHalf);
  gate.isTrigger = true;
  gate.gameObject().addComponent<Gate>();
  for (int i = 0; i < balls; ++i) {
    engine::GameObject& ball = s.create("ball");
    auto& body = ball.addComponent<engine::Rigidbody>();
    body.mass = kBallMass;
    body.angularDrag = kBallAngularDamping;
    body.fastMoving = true;
    auto& sphere = ball.addComponent<engine::SphereCollider>();
    sphere.radius = kBallRadius;
    sphere.restitution = kBallRestitution;
    sphere.friction = kBallFriction;
    // The pool waits inactive; main activates a ball when it is thrown.
    ball.setActive(false);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Play* play = argc == 3 ? playNamed(argv[1]) : nullptr;
  // atoi gives 0 for text that is not a number, so such a STEPS ends in the usage message, as zero
  // or a negative count does.
  const int steps = argc == 3 ? std::atoi(argv[2]) : 0;
  if (!play || steps <= 0) {
    std::fprintf(stderr, "usage: physics_layer game|forty STEPS\n");
    return 2;
  }
  engine::App app;
  app.registerScene("court", [play](engine::Scene& s) { buildCourt(s, play->ballsInPool); });
  app.loadSceneNow("court");
  std::vector<engine::GameObject*> balls;
  Gate* gate = nullptr;
  for (const auto& o : app.activeScene().objects()) {
    if (o->name() == "ball") balls.push_back(o.get());
    if (auto* g = o->getComponent<Gate>()) gate = g;
  }
  std::vector<int> thrownAt(balls.size(), 0);
  for (int step = 0; step < steps; ++step) {
    if (step % play->shotEvery == 0) {
      const int n = step / play->shotEvery;
      engine::GameObject& ball = *balls[static_cast<std::size_t>(n % play->ballsInPool)];
      // In the forty play ball 0 comes round again at step 200 (shot 40), just as its 200 steps
      // are up but before the loop below could retire it. Switching it off here makes each throw
      // start from an inactive ball.
      ball.setActive(false);
      const Shot s = shot(n);
      ball.transform().setPositionAndRotation(v3(s.from), engine::quat(1, 0, 0, 0));
      auto* body = ball.getComponent<engine::Rigidbody>();
      body->setVelocity(v3(s.velocity));
      body->setAngularVelocity(engine::vec3(0.0f));
      ball.setActive(true);
      thrownAt[static_cast<std::size_t>(n % play->ballsInPool)] = step;
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
      // A ball thrown at step 0 of the game play is simulated in steps 0 to 249, which is 250
      // steps or 5 s, and is put away at step 250 before the simulation runs.
      if (balls[i]->activeSelf() && step - thrownAt[i] >= play->lifeSteps)
        balls[i]->setActive(false);
    }
    // Steps the physics directly, not through App::frame, so no frame clock, per-frame hooks or
    // preference commits are part of the run.
    app.physics().step(kStep);
  }
  std::printf("layer %s: %d steps, %d basket entries\n", play->name, steps, gate->entries);
  return 0;
}
