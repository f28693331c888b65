// The physics adapter as game code sees it: components on scene objects in a running app.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/app_fixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Component;
using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Scene;
using engine::SphereCollider;
using engine::vec3;

/// Records every contact hook; optionally reacts to one.
struct Recorder : Component {
  std::vector<std::string> triggers;
  // Copies of the contacts, but the object and collider pointers inside them are good only while
  // those objects live. Look at them after a run only when nothing has destroyed the other side.
  std::vector<Collision> collisions;
  // Names copied during the hook, so they can still be compared after the other object is
  // destroyed.
  std::vector<std::string> hitNames;
  std::vector<std::string> sequence;  ///< "trigger:<name>" and "collision:<name>" in order
  std::function<void(const Collision&)> react;

  void onTriggerEnter(Collider& other) override {
    triggers.push_back(other.gameObject().name());
    sequence.push_back("trigger:" + other.gameObject().name());
  }
  void onCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    hitNames.push_back(c.gameObject->name());
    sequence.push_back("collision:" + c.gameObject->name());
    // Runs last, after the contact is recorded, because a reaction may destroy or deactivate the
    // object that `c` points to.
    if (react) react(c);
  }
};

/// Adds the 12 rim spheres on its first frame, the way the hoop does.
struct RimBuilder : Component {
  void start() override {
    for (int i = 0; i < 12; ++i) {
      // Steps of 30 degrees, starting at +z: sphere 3 is at 90 degrees, so its centre is (0.088 +
      // 1.046, 2.874, 1.109) in the hoop's own unscaled space. The object's scale shrinks centre
      // and radius alike.
      const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
      auto& s = gameObject().addComponent<SphereCollider>();
      s.center = vec3(0.088f + 1.046f * std::sin(a), 2.874f, 1.109f + 1.046f * std::cos(a));
      s.radius = 0.042f;
    }
  }
};

// `at` is the ball's centre, so a ball lying on the floor has y 0.12. Gravity stays at the
// component's default; tests that need a level throw turn it off on the returned object.
GameObject& ball(Scene& s, const std::string& name, const vec3& at) {
  GameObject& o = s.create(name);
  o.transform().setPosition(at);
  auto& rb = o.addComponent<Rigidbody>();
  rb.mass = 0.6f;
  rb.fastMoving = true;
  auto& c = o.addComponent<SphereCollider>();
  c.radius = 0.12f;
  c.restitution = 0.8f;
  return o;
}

GameObject& floorObject(Scene& s) {
  GameObject& o = s.create("floor");
  // The box is 1 m high and centred at -0.5, which puts its top face at y = 0. The heights in the
  // tests count from there.
  o.transform().setPosition(vec3(0, -0.5f, 0));
  auto& c = o.addComponent<BoxCollider>();
  c.size = vec3(30, 1, 30);
  return o;
}

class PhysicsComponents : public testing_support::AppFixture {
 protected:
  engine::Physics& physics() { return app().physics(); }
  // The name must belong to a live object, since `find` gives null for one that is gone and this
  // dereferences it. Tests that expect an object to be gone call `find` themselves.
  GameObject& object(const std::string& name) { return *app().find(name); }
};

TEST_F(PhysicsComponents, FloorContactReportsTheRelativeVelocityOnBothSides) {
  Recorder* floorRec = nullptr;
  Recorder* ballRec = nullptr;
  load([&](Scene& s) {
    floorRec = &floorObject(s).addComponent<Recorder>();
    // The ball's underside starts 1.3 m above the floor, so it lands at sqrt(2 * 9.81 * 1.3),
    // about 5.05 m/s, after roughly 0.51 s. The run of 0.7 s therefore ends while the ball is
    // still rising from its first bounce.
    ballRec = &ball(s, "ball", vec3(0, 1.3f + 0.12f, 0)).addComponent<Recorder>();
  });
  seconds(0.7);
  ASSERT_FALSE(floorRec->collisions.empty());
  ASSERT_FALSE(ballRec->collisions.empty());
  const Collision& onFloor = floorRec->collisions.front();
  EXPECT_EQ(onFloor.gameObject, &object("ball"));
  EXPECT_EQ(onFloor.collider, object("ball").getComponent<SphereCollider>());
  // Each side gets the other body's velocity as seen from itself: the floor sees the ball come
  // down at -5.05, the ball sees the floor come up at +5.05.
  EXPECT_NEAR(onFloor.relativeVelocity.y, -5.05f, 0.15f);
  EXPECT_NEAR(glm::length(onFloor.relativeVelocity), 5.05f, 0.15f);
  EXPECT_NEAR(ballRec->collisions.front().relativeVelocity.y, 5.05f, 0.15f);
  EXPECT_EQ(ballRec->hitNames.front(), "floor");
  // It bounced, and the transform followed the body.
  EXPECT_GT(object("ball").getComponent<Rigidbody>()->velocity().y, 0.0f);
  EXPECT_GT(object("ball").transform().position().y, 0.12f);
}

TEST_F(PhysicsComponents, TriggerEntersOnBothSidesOncePerEntry) {
  Recorder* gateRec = nullptr;
  Recorder* ballRec = nullptr;
  load([&](Scene& s) {
    GameObject& gate = s.create("gate");
    auto& box = gate.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = vec3(1, 0.1f, 1);
    gateRec = &gate.addComponent<Recorder>();
    ballRec = &ball(s, "ball", vec3(0, 1, 0)).addComponent<Recorder>();
  });
  seconds(1.0);
  EXPECT_EQ(gateRec->triggers, std::vector<std::string>{"ball"});
  EXPECT_EQ(ballRec->triggers, std::vector<std::string>{"gate"});
  EXPECT_TRUE(gateRec->collisions.empty());
  // A solid gate would have held the ball near y 0.17. Falling freely from 1 m for a second takes
  // it to about -3.9.
  EXPECT_LT(object("ball").transform().position().y, -1.0f);

  // Moved back above by code: the body teleports, keeps falling and enters again.
  object("ball").transform().setPosition(vec3(0, 1, 0));
  // Setting the position leaves the speed of the first fall, nearly 10 m/s, on the body. Clearing
  // it makes the second fall start from rest like the first.
  object("ball").getComponent<Rigidbody>()->setVelocity(vec3(0.0f));
  seconds(1.0);
  // The lists still hold the first entry, so a total of two means exactly one new entry on each
  // side.
  EXPECT_EQ(gateRec->triggers.size(), 2u);
  EXPECT_EQ(ballRec->triggers.size(), 2u);
}

TEST_F(PhysicsComponents, RimCollidersAddedOnTheFirstFrameStopABall) {
  Recorder* hoopRec = nullptr;
  load([&](Scene& s) {
    GameObject& hoop = s.create("hoop");
    hoop.transform().setLocalScale(vec3(0.22f));
    hoop.addComponent<RimBuilder>();
    hoopRec = &hoop.addComponent<Recorder>();
  });
  // Gives the builder its first frame; until `start` has run, the hoop has no colliders.
  seconds(0.1);
  // The builder, the recorder and 12 spheres make 14 components. The hoop has no rigid body, and
  // its spheres together count as a single body.
  ASSERT_EQ(object("hoop").components().size(), 14u);
  EXPECT_EQ(physics().bodyCount(), 1u);

  // A ray straight down onto rim sphere 3 names that collider, scaled into the hoop's space.
  const auto& comps = object("hoop").components();
  // Components keep the order they were added in: builder at 0, recorder at 1, then sphere i at 2
  // + i.
  auto* sphere3 = dynamic_cast<SphereCollider*>(comps[2 + 3].get());
  const vec3 c3 = object("hoop").transform().transformPoint(sphere3->center);
  const auto hit = physics().raycast({c3 + vec3(0, 1, 0), vec3(0, -1, 0)}, 5);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, sphere3);
  // The ray starts 1 m above the sphere's centre, and the scaled radius is 0.042 * 0.22 = 0.00924,
  // so it travels about 0.9908 m.
  EXPECT_NEAR(hit->distance, 1 - 0.042f * 0.22f, 1e-3f);

  // A hard throw from outside the ring, straight at that sphere, bounces back off it.
  GameObject& b = ball(app().activeScene(), "ball", c3 + vec3(0.6f, 0, 0));
  // Without gravity the throw stays level with the sphere's centre, so the contact normal lies
  // along x and the bounce can be checked on that axis alone.
  b.getComponent<Rigidbody>()->useGravity = false;
  // In a 0.02 s step the ball moves 0.28 m, more than the 0.258 m over which it overlaps the
  // sphere (both diameters together). Checking only the positions at the ends of steps could miss
  // the hit, which is why the ball must be marked as fast moving.
  b.getComponent<Rigidbody>()->setVelocity(vec3(-14, 0, 0));
  seconds(0.2);
  ASSERT_EQ(hoopRec->hitNames, std::vector<std::string>{"ball"});
  // Compared exactly: the hook must carry the speed from before the impact, not one already
  // changed by the bounce to about 11.2 m/s.
  EXPECT_EQ(hoopRec->collisions.front().relativeVelocity.x, -14.0f);
  EXPECT_NEAR(b.getComponent<Rigidbody>()->velocity().x, 14.0f * 0.8f, 0.2f);
  EXPECT_GT(b.transform().position().x, c3.x);
}

TEST_F(PhysicsComponents, DisabledOrInactiveCollidersLeaveTheWorld) {
  load([&](Scene& s) {
    floorObject(s);
    ball(s, "ball", vec3(0, 0.3f, 0));
  });
  // Long enough for the bouncing to die down, so the ball's centre ends one radius above the
  // floor.
  seconds(2.0);
  EXPECT_EQ(physics().bodyCount(), 2u);
  EXPECT_NEAR(object("ball").transform().position().y, 0.12f, 0.01f);

  // Only the collider is switched off; its object stays active. The rays in this test go down at x
  // = 2, clear of the ball at x = 0, so only the floor can answer them.
  auto* floorCollider = object("floor").getComponent<BoxCollider>();
  floorCollider->setEnabled(false);
  // Rays miss it at once.
  EXPECT_FALSE(physics().raycast({vec3(2, 5, 0), vec3(0, -1, 0)}, 10).has_value());
  seconds(0.5);
  EXPECT_EQ(physics().bodyCount(), 1u);
  // The ball had been lying still on the floor, so losing its support must also set it moving
  // again.
  EXPECT_LT(object("ball").transform().position().y, -0.5f);

  floorCollider->setEnabled(true);
  GameObject& floor = object("floor");
  // The collider is enabled again by now, but the inactive object keeps it out of the world: it
  // needs both its own flag and an active object.
  floor.setActive(false);
  seconds(0.1);
  EXPECT_EQ(physics().bodyCount(), 1u);
  floor.setActive(true);
  seconds(0.1);
  EXPECT_EQ(physics().bodyCount(), 2u);
  const auto hit = physics().raycast({vec3(2, 5, 0), vec3(0, -1, 0)}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, floorCollider);
}

TEST_F(PhysicsComponents, KinematicBodyHoldsStillAndMovesWithItsTransform) {
  load([&](Scene& s) {
    GameObject& crate = s.create("crate");
    crate.transform().setPosition(vec3(0, 2, 0));
    crate.addComponent<Rigidbody>();
    crate.addComponent<BoxCollider>();
  });
  seconds(0.3);
  auto* rb = object("crate").getComponent<Rigidbody>();
  // Makes sure the crate is really falling, at about 2.9 m/s after 0.3 s. Otherwise the zero
  // velocity after the switch would prove nothing.
  ASSERT_LT(rb->velocity().y, -1.0f);
  rb->setKinematic(true);
  EXPECT_EQ(rb->velocity(), vec3(0.0f));
  const float held = object("crate").transform().position().y;
  seconds(0.5);
  // Exact equality on purpose: a kinematic body must not drift even by a rounding error, under
  // gravity here or under the force below.
  EXPECT_EQ(object("crate").transform().position().y, held);
  rb->addForce(vec3(0, 1000, 0));
  seconds(0.1);
  EXPECT_EQ(object("crate").transform().position().y, held);

  // Moved by code, it carries its collider along; a ball dropped on it bounces.
  object("crate").transform().setPosition(vec3(5, 0, 0));
  // No frame runs between the move and the ray, so the query itself has to see the new position.
  // The crate's top is at 0.5, hence 5 - 0.5 = 4.5.
  const auto hit = physics().raycast({vec3(5, 5, 0), vec3(0, -1, 0)}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  GameObject& b = ball(app().activeScene(), "ball", vec3(5, 1.5f, 0));
  seconds(0.6);
  // The crate's top is at 0.5. Had the ball fallen past it, 0.6 s from 1.5 m would have brought it
  // to about -0.27.
  EXPECT_GT(b.transform().position().y, 0.5f);

  // The crate starts again from rest at y 0 and falls about 0.44 m in 0.3 s, well past the limit
  // checked below.
  rb->setKinematic(false);
  seconds(0.3);
  EXPECT_LT(object("crate").transform().position().y, -0.1f);
}

TEST_F(PhysicsComponents, ForceModes) {
  struct Case {
    ForceMode mode;
    float amount;
    float expectedDv;  ///< after one physics step
    bool immediate;    ///< velocity() shows it before the step
  };
  const float m = 2.0f;
  // Row i belongs to object "body" + i. With mass 2 and a 0.02 s step the expected gains are 0.1,
  // 0.2, 5 and 10 m/s: the first two modes scale with the step's length, the first and third
  // divide by the mass.
  const Case cases[] = {
      {ForceMode::Force, 10.0f, 10.0f / m * 0.02f, false},
      {ForceMode::Acceleration, 10.0f, 10.0f * 0.02f, false},
      {ForceMode::Impulse, 10.0f, 10.0f / m, true},
      {ForceMode::VelocityChange, 10.0f, 10.0f, true},
  };
  load([&](Scene& s) {
    for (int i = 0; i < 4; ++i) {
      GameObject& o = s.create("body" + std::to_string(i));
      // Spread 3 m apart so that the bodies do not meet and change each other's speed.
      o.transform().setPosition(vec3(static_cast<float>(i) * 3, 0, 0));
      auto& rb = o.addComponent<Rigidbody>();
      rb.mass = m;
      rb.useGravity = false;
      o.addComponent<SphereCollider>();
    }
  });
  seconds(0.1);
  for (int i = 0; i < 4; ++i) {
    auto* rb = object("body" + std::to_string(i)).getComponent<Rigidbody>();
    rb->addForce(vec3(cases[i].amount, 0, 0), cases[i].mode);
    EXPECT_FLOAT_EQ(rb->velocity().x, cases[i].immediate ? cases[i].expectedDv : 0.0f) << i;
  }
  // Steps the physics directly, so exactly one step lies between the forces and the check; running
  // the app for a time would not pin that number down.
  physics().step(0.02f);
  for (int i = 0; i < 4; ++i) {
    auto* rb = object("body" + std::to_string(i)).getComponent<Rigidbody>();
    EXPECT_NEAR(rb->velocity().x, cases[i].expectedDv, 1e-5f) << i;
  }
  // A force lasts one step only.
  physics().step(0.02f);
  // Still 0.1 m/s after the second step. A force that stayed on would have made it 0.2.
  EXPECT_NEAR(object("body0").getComponent<Rigidbody>()->velocity().x, cases[0].expectedDv, 1e-5f);
}

TEST_F(PhysicsComponents, TorqueSpinsUpToTheCap) {
  load([&](Scene& s) {
    // The cap of 0 must not hold the second body still: it is expected to reach 0.2 rad/s. The cap
    // also serves as the x position, which keeps the two bodies 7 m apart.
    for (float cap : {7.0f, 0.0f}) {
      GameObject& o = s.create(cap > 0 ? "capped" : "free");
      auto& rb = o.addComponent<Rigidbody>();
      rb.useGravity = false;
      // Drag would take a little off the spin and spoil the worked numbers below.
      rb.angularDrag = 0;
      rb.maxAngularVelocity = cap;
      o.addComponent<SphereCollider>().radius = 0.5f;
      o.transform().setPosition(vec3(cap, 0, 0));
    }
  });
  seconds(0.1);
  // Uncapped, this would give 100 / 0.1 * 0.02 = 20 rad/s, so the expected 7 can only come from
  // the cap.
  object("capped").getComponent<Rigidbody>()->addTorque(vec3(100, 0, 0));
  object("free").getComponent<Rigidbody>()->addTorque(vec3(1, 0, 0));
  physics().step(0.02f);
  EXPECT_NEAR(glm::length(object("capped").getComponent<Rigidbody>()->angularVelocity()), 7.0f,
              1e-4f);
  // Solid sphere of mass 1, radius 0.5: I = 0.1, so 1 N·m for 0.02 s gives 0.2 rad/s.
  EXPECT_NEAR(object("free").getComponent<Rigidbody>()->angularVelocity().x, 0.2f, 1e-4f);
}

TEST_F(PhysicsComponents, HooksThatDestroyOrDeactivateDoNotReachTheDeadLater) {
  Recorder* floorRec = nullptr;
  Recorder* lateFloorRec = nullptr;
  Recorder* ballA = nullptr;
  Recorder* ballB = nullptr;
  load([&](Scene& s) {
    GameObject& floor = floorObject(s);
    floorRec = &floor.addComponent<Recorder>();
    // A second recorder on the same object, added later and so called later: it shows whether the
    // contact with a is still handed on after the first recorder has destroyed a.
    lateFloorRec = &floor.addComponent<Recorder>();
    // Equal start heights make both balls land in one step, so the destruction happens while other
    // contacts of that step are still being delivered.
    ballA = &ball(s, "a", vec3(-1, 0.5f, 0)).addComponent<Recorder>();
    ballB = &ball(s, "b", vec3(1, 0.5f, 0)).addComponent<Recorder>();
  });
  // The floor destroys ball a on contact; ball b deactivates itself on contact.
  floorRec->react = [](const Collision& c) {
    if (c.gameObject->name() == "a") c.gameObject->destroy();
  };
  ballB->react = [&](const Collision&) { ballB->gameObject().setActive(false); };
  int aHeard = 0;  // ball a's recorder is freed with it
  ballA->react = [&](const Collision&) { ++aHeard; };
  seconds(0.6);
  // Both balls reached the floor in the same step.
  EXPECT_EQ(floorRec->hitNames, (std::vector<std::string>{"a", "b"}));
  // The second floor recorder came after a was destroyed: it only heard of b.
  EXPECT_EQ(lateFloorRec->hitNames, std::vector<std::string>{"b"});
  // Ball a was destroyed in the floor's hook, before its own side of the contact was due, so its
  // recorder must not be called at all.
  EXPECT_EQ(aHeard, 0);
  EXPECT_EQ(ballB->collisions.size(), 1u);
  EXPECT_EQ(app().find("a"), nullptr);
  // Only the floor is left: a is destroyed and b is inactive.
  EXPECT_EQ(physics().bodyCount(), 1u);
}

TEST_F(PhysicsComponents, RaysSeeScaledCompoundsAndFreshCollidersButNotTriggers) {
  load([&](Scene& s) {
    GameObject& o = s.create("pair");
    // The scale applies to centres and sizes. The left box lands at x -2 with its near face at z
    // 10 - 1 = 9; the right one, twice as deep, lands at x 2 with its near face at 10 - 2 = 8.
    o.transform().setLocalScale(vec3(2.0f));
    o.transform().setPosition(vec3(0, 0, 10));
    o.addComponent<BoxCollider>().center = vec3(-1, 0, 0);
    auto& right = o.addComponent<BoxCollider>();
    right.center = vec3(1, 0, 0);
    right.size = vec3(1, 1, 2);
    GameObject& veil = s.create("veil");
    veil.transform().setPosition(vec3(0, 0, 5));
    auto& t = veil.addComponent<BoxCollider>();
    t.isTrigger = true;
    // Spans z 4.5 to 5.5 across both rays, so a ray that stopped at triggers would report about
    // 4.5 instead of 9 or 8.
    t.size = vec3(10, 10, 1);
  });
  // Before any physics step.
  const auto left = physics().raycast({vec3(-2, 0, 0), vec3(0, 0, 1)}, 100);
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->collider, object("pair").components()[0].get());
  EXPECT_NEAR(left->distance, 9.0f, 1e-3f);
  const auto right = physics().raycast({vec3(2, 0, 0), vec3(0, 0, 1)}, 100);
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(right->collider, object("pair").components()[1].get());
  EXPECT_NEAR(right->distance, 8.0f, 1e-3f);
  EXPECT_NEAR(right->normal.z, -1.0f, 1e-4f);
  // The near face is 8 m away, so a limit of 7.9 must find nothing.
  EXPECT_FALSE(physics().raycast({vec3(2, 0, 0), vec3(0, 0, 1)}, 7.9f).has_value());
  EXPECT_FALSE(physics().raycast({vec3(0, 5, 5), vec3(0, -1, 0)}, 100).has_value());

  // Rescaled: the shapes follow.
  object("pair").transform().setLocalScale(vec3(1.0f));
  // At scale 1 the right box is centred at x 1 and is 2 m deep, so the ray moves to x 1 and meets
  // it at 10 - 1 = 9.
  const auto rescaled = physics().raycast({vec3(1, 0, 0), vec3(0, 0, 1)}, 100);
  ASSERT_TRUE(rescaled.has_value());
  EXPECT_NEAR(rescaled->distance, 9.0f, 1e-3f);
}

TEST_F(PhysicsComponents, DestroyedComponentsLeaveTheWorld) {
  load([&](Scene& s) {
    floorObject(s);
    ball(s, "ball", vec3(0, 0.3f, 0));
  });
  seconds(0.2);
  ASSERT_EQ(physics().bodyCount(), 2u);
  object("floor").getComponent<BoxCollider>()->destroy();
  // Destroys only the rigid body. The sphere collider stays on the object and must turn from part
  // of a moving body into a static one.
  object("ball").getComponent<Rigidbody>()->destroy();
  seconds(0.5);
  // The floor is gone; the ball, without its rigid body, is a static collider where it was.
  EXPECT_EQ(physics().bodyCount(), 1u);
  const float y = object("ball").transform().position().y;
  EXPECT_GT(y, 0.0f);
  const auto hit = physics().raycast({vec3(0, 5, 0), vec3(0, -1, 0)}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, object("ball").getComponent<SphereCollider>());
  // The ray starts at y 5 and meets the top of the ball, one radius above its centre. This ties
  // the collider's place to the transform.
  EXPECT_NEAR(hit->distance, 5 - y - 0.12f, 1e-3f);
}

TEST_F(PhysicsComponents, TriggerOnAMovingBodyRidesAlong) {
  Recorder* floorRec = nullptr;
  load([&](Scene& s) {
    floorRec = &floorObject(s).addComponent<Recorder>();
    GameObject& b = ball(s, "ball", vec3(0, 1, 0));
    auto& halo = b.addComponent<SphereCollider>();
    halo.isTrigger = true;
    // The halo touches the floor when the centre is at 0.4, the solid ball only at 0.12. Falling
    // from 1 m, that is about 0.07 s apart, so the order of the two hooks is certain.
    halo.radius = 0.4f;
  });
  seconds(1.0);
  // Floor, ball and halo: the trigger counts as a body of its own although it sits on the ball's
  // object.
  EXPECT_EQ(physics().bodyCount(), 3u);
  // The halo reached the floor before the ball itself did.
  ASSERT_GE(floorRec->sequence.size(), 2u);
  EXPECT_EQ(floorRec->sequence[0], "trigger:ball");
  EXPECT_EQ(floorRec->sequence[1], "collision:ball");
  EXPECT_LT(object("ball").transform().position().y, 0.5f);
}

// Bodies at rest keep their transforms untouched; a body woken by a hit during a step has its
// pose written back, and the step in which a body falls asleep writes the stop.
TEST_F(PhysicsComponents, OnlyBodiesThatMovedAreWrittenBack) {
  load([&](Scene& s) {
    // Rolling friction lets a rolling ball stop and fall asleep, which the checks at the end of
    // this test depend on.
    floorObject(s).getComponent<BoxCollider>()->rollingFriction = 0.1f;
    ball(s, "a", vec3(0, 0.12f, 0));
    ball(s, "b", vec3(1, 0.12f, 0));
  });
  seconds(1.5);
  engine::Transform& a = object("a").transform();
  engine::Transform& b = object("b").transform();
  // The version changes when the transform is written, so an equal version later means no write at
  // all, not merely an equal pose.
  const auto restingA = a.version();
  const auto restingB = b.version();
  seconds(0.5);
  EXPECT_EQ(a.version(), restingA);
  EXPECT_EQ(b.version(), restingB);

  // Sends a along x into the sleeping b. Their surfaces are 1 - 0.24 = 0.76 m apart, so at 3 m/s
  // they meet after about a quarter of a second.
  object("a").getComponent<Rigidbody>()->setVelocity(vec3(3, 0, 0));
  seconds(0.5);
  EXPECT_GT(b.position().x, 1.2f);
  seconds(10);
  for (const char* name : {"a", "b"}) {
    SCOPED_TRACE(name);
    // Exactly zero, not just small: the step that puts a body to sleep has to pass the stop on to
    // the component.
    EXPECT_EQ(object(name).getComponent<Rigidbody>()->velocity(), vec3(0.0f));
    const auto asleep = object(name).transform().version();
    seconds(0.2);
    EXPECT_EQ(object(name).transform().version(), asleep);
  }
}

}  // namespace
