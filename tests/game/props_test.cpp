// Camera and court props: the follow camera, the floor's bounce, the bob and tumble, and the
// life-time components.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/pool/object_pool.h"
#include "game/cam_follow.h"
#include "game/destory_on_start.h"
#include "game/disable_after.h"
#include "game/float.h"
#include "game/floor.h"
#include "game/rotate_self.h"
#include "game/timed_object_destroyer.h"
#include "tests/support/app_fixture.h"

namespace {

using engine::vec3;
using testing_support::AppFixture;
using PropsTest = AppFixture;

// Tests small camera and prop components in scenes built by a lambda, each holding little more
// than the component under test. A test loads its scene, steps it by frames or seconds and
// compares the result with values worked out from the 1/60 s frame, so a different step would
// upset many of the expected numbers. Sounds and log lines are read back from the recorded events,
// and the two floor tests share this count of bounce sounds.
int bounces(const testing_support::RecordingSink& events) {
  int n = 0;
  for (const auto& e : events.of("sound")) n += e["clip"] == "bouncedSound";
  return n;
}

TEST_F(PropsTest, CamFollowTurnsTheShortWayAcrossTheSeamAndTrailsAtItsDistance) {
  load([](engine::Scene& s) {
    // From the rig's heading of 0 to 350 is 10 degrees backwards or 350 forwards, so a plain
    // interpolation of the numbers would turn the wrong way.
    s.create("target").transform().setLocalEulerAngles({0, 350, 0});
    engine::GameObject& rig = s.create("rig");
    rig.transform().setLocalPosition({0, 0, -10});
    rig.addComponent<game::CamFollow>();
  });
  auto* follow = app().find("rig")->getComponent<game::CamFollow>();
  engine::Transform& rig = follow->transform();
  frames(1);
  EXPECT_EQ(rig.position(), vec3(0, 0, -10)) << "idle without a target";

  follow->setTarget(app().find("target")->transform());
  frames(1);
  // 350 + 10 * 0.95 = 359.5, which is half a degree back from 0.
  const float heading = 350 + 10 * (1 - 3.0f / 60);  // 5 % of the -10 degree turn
  EXPECT_NEAR(rig.eulerAngles().y, heading, 1e-2f);
  // The height closes 2/60 of the gap to 5 above the target in one frame, about 0.167.
  EXPECT_NEAR(rig.position().y, 5 * 2.0f / 60, 1e-4f);
  // The target stands at the origin, so the offset behind it is the rig's position. It follows the
  // heading already turned in this frame, not the target's own.
  const vec3 behind = -(engine::angleAxis(heading, engine::kUp) * engine::kForward) * 10.0f;
  EXPECT_NEAR(rig.position().x, behind.x, 1e-3f);
  EXPECT_NEAR(rig.position().z, behind.z, 1e-3f);

  app().find("target")->destroy();
  frames(1);
  // Read one frame after the destroy, so just the frames without a target are compared.
  const vec3 held = rig.position();
  frames(5);
  EXPECT_EQ(rig.position(), held) << "idle once the target is gone";
}

TEST_F(PropsTest, TheFloorSoundsOnlyForANormalBallFasterThanFive) {
  load([](engine::Scene& s) {
    s.create("floor").addComponent<game::Floor>().bouncedSound = {"bouncedSound"};
    s.create("ball").setTag("BasketBall");
    s.create("fire").setTag("BasketBallFire");
  });
  frames(1);
  auto* floor = app().find("floor")->getComponent<game::Floor>();
  // The limit is on the length of the whole velocity and is exclusive: 5 is silent and 5.01
  // sounds. The third ball falls at just 4, but with its sideways part comes to about 5.001 and is
  // heard. The last two cases are fast enough and fail on their tag.
  const struct {
    const char* object;
    vec3 velocity;
    int sounds;
  } cases[] = {
      {"ball", {0, -5, 0}, 0},  {"ball", {0, -5.01f, 0}, 1}, {"ball", {3, -4, 0.1f}, 1},
      {"fire", {0, -20, 0}, 0}, {"floor", {0, -20, 0}, 0},
  };
  for (const auto& c : cases) {
    events_.entries.clear();
    // The collision is filled in by hand, because a simulated fall could not hit speeds this close
    // to the limit reliably.
    engine::Collision hit;
    hit.gameObject = app().find(c.object);
    hit.relativeVelocity = c.velocity;
    floor->onCollisionEnter(hit);
    EXPECT_EQ(bounces(events_), c.sounds) << c.object << " at " << glm::length(c.velocity);
  }
}

TEST_F(PropsTest, ABallDroppedOnTheFloorIsHeardOnlyWhenItLandsHard) {
  load([](engine::Scene& s) {
    engine::GameObject& floor = s.create("floor");
    // Half the box's 0.2 height below zero, which puts the floor's surface at y = 0.
    floor.transform().setLocalPosition({0, -0.1f, 0});
    floor.addComponent<engine::BoxCollider>().size = {20, 0.2f, 20};
    floor.addComponent<game::Floor>().bouncedSound = {"bouncedSound"};
    for (auto [name, height] : {std::pair{"high", 3.0f}, std::pair{"low", 1.0f}}) {
      engine::GameObject& ball = s.create(name);
      ball.setTag("BasketBall");
      // The balls fall 6 m apart so that they cannot touch each other.
      ball.transform().setLocalPosition({name[0] == 'h' ? -3.0f : 3.0f, height, 0});
      ball.addComponent<engine::Rigidbody>();
      auto& shape = ball.addComponent<engine::SphereCollider>();
      shape.radius = 0.12f;
      shape.restitution = 0.5f;  // the rebound lands softly
    }
  });
  seconds(3);
  EXPECT_EQ(bounces(events_), 1) << "7.3 m/s from 3 m is heard, 4 m/s from 1 m is not";
}

TEST_F(PropsTest, ATimedBallGoesBackToThePoolAtRestAfterItsLifeTime) {
  load([](engine::Scene& s) {
    auto& pool = s.create("pool").addComponent<engine::ObjectPool>();
    // One ball in the pool, so the second spawn below can be checked against the same pointer.
    pool.items.push_back({engine::Prefab{"Basketball",
                                         [](engine::GameObject& o) {
                                           o.addComponent<engine::Rigidbody>().useGravity = false;
                                           o.addComponent<game::TimedObjectDestroyer>();
                                         }},
                          1});
  });
  frames(1);
  engine::ObjectPool* pool = engine::ObjectPool::instance();
  engine::GameObject* ball = pool->spawn("Basketball", {0, 5, 0}, engine::quat(1, 0, 0, 0));
  ASSERT_NE(ball, nullptr);
  ball->getComponent<engine::Rigidbody>()->setVelocity({1, 0, 0});
  ball->getComponent<engine::Rigidbody>()->setAngularVelocity({0, 0, 3});
  // 599 frames are just under 10 s and two more pass it, so the check allows an error of about a
  // frame either way.
  frames(599);
  EXPECT_TRUE(ball->activeSelf());
  frames(2);
  EXPECT_FALSE(ball->activeSelf()) << "the first frame after 10 s";
  EXPECT_EQ(ball->getComponent<engine::Rigidbody>()->velocity(), vec3(0, 0, 0));

  EXPECT_EQ(pool->spawn("Basketball", {0, 5, 0}, engine::quat(1, 0, 0, 0)), ball)
      << "back in the pool";
  EXPECT_EQ(ball->getComponent<engine::Rigidbody>()->velocity(), vec3(0, 0, 0));
  EXPECT_EQ(ball->getComponent<engine::Rigidbody>()->angularVelocity(), vec3(0, 0, 0))
      << "without the spin of its last flight";
  // 5 s into the second flight but 15 s after the first spawn: a clock that had kept running would
  // have taken the ball away by now.
  frames(300);
  EXPECT_TRUE(ball->activeSelf()) << "its clock restarted at the new activation";
}

TEST_F(PropsTest, RotateSelfTumblesStopsWithARandomTiltAndResumesFromItsAngles) {
  load([](engine::Scene& s) { s.create("prop").addComponent<game::RotateSelf>().speed = 90; });
  auto* spin = app().find("prop")->getComponent<game::RotateSelf>();
  frames(60);
  EXPECT_NEAR(spin->org_rotate.x, -90, 1e-3f);
  EXPECT_NEAR(spin->org_rotate.y, -90, 1e-3f);
  const engine::quat tumbled = spin->transform().localRotation();
  // The absolute value is needed because a quaternion and its negative are the same rotation. A
  // dot product near 1 means the two agree.
  EXPECT_GT(std::abs(glm::dot(tumbled, engine::fromEuler({-90, -90, 0}))), 0.9999f);

  // Goes through the call by name, with the argument as text, so the parsing of "false" is tested
  // as well.
  ASSERT_TRUE(spin->call("setRotateStatus", "false"));
  const vec3 tilt = spin->transform().localEulerAngles();
  // -90 degrees read back in the 0 to 360 range.
  EXPECT_NEAR(tilt.y, 270, 1e-3f);
  EXPECT_GE(tilt.z, 59.99f);
  EXPECT_LE(tilt.z, 119.01f);
  EXPECT_NEAR(tilt.z, std::round(tilt.z), 1e-3f) << "a whole number of degrees";
  frames(30);
  EXPECT_EQ(spin->transform().localEulerAngles(), tilt);

  spin->setRotateStatus(true);
  frames(1);
  // One frame at 90 degrees per second takes 1.5 from the stored -90. The random tilt shown while
  // stopped is not carried into the stored angles.
  EXPECT_NEAR(spin->org_rotate.y, -91.5f, 1e-3f) << "resumes from the stored angles";

  events_.entries.clear();
  // Text that is neither true nor false leaves the flag as it was, here true, and writes one log
  // line.
  spin->call("setRotateStatus", "sideways");
  EXPECT_TRUE(spin->CouldRotate);
  EXPECT_EQ(events_.of("log").size(), 1u);
}

TEST_F(PropsTest, FloatBobsAroundItsReferenceHeight) {
  load([](engine::Scene& s) {
    engine::GameObject& rest = s.create("oriobject");
    // Its x and z differ from the prop's, so a component that copied more than the height would be
    // caught.
    rest.transform().setLocalPosition({9, 2, 9});
    engine::GameObject& prop = s.create("prop");
    prop.transform().setLocalPosition({1, 0, 3});
    prop.addComponent<game::Float>().oriobject = &rest;
  });
  auto* bob = app().find("prop")->getComponent<game::Float>();
  float low = 10;
  float high = -10;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    const vec3 p = bob->transform().position();
    const double t = app().time().time() + bob->Phase;
    EXPECT_NEAR(p.y, 2 + std::sin(t * 5) * 0.1, 1e-4);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.z, 3);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  EXPECT_GE(bob->Phase, 0);
  EXPECT_LE(bob->Phase, 1);
  // 120 frames are 2 s, longer than the period of 2π / 5, about 1.26 s. Both extremes are
  // therefore passed whatever the phase, giving twice the 0.1 amplitude.
  EXPECT_NEAR(high - low, 0.2f, 0.01f);
}

TEST_F(PropsTest, DisableAfterAndDestroyOnStartEndTheirObjectsOnTime) {
  load([](engine::Scene& s) {
    s.create("banner").addComponent<game::DisableAfter>().timecount = 2;
    s.create("effect").addComponent<game::DestoryOnStart>();
  });
  engine::GameObject* banner = app().find("banner");
  // A handle, because this object is destroyed and a raw pointer could not be asked about it
  // afterwards. The banner is just switched off, so a plain pointer will do.
  engine::Handle<engine::GameObject> effect = app().find("effect");
  seconds(1.9);
  EXPECT_TRUE(banner->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(banner->activeSelf());
  banner->setActive(true);  // each activation schedules its own call
  seconds(1.9);
  EXPECT_TRUE(banner->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(banner->activeSelf());

  // 4.2 s have been used by the banner checks (1.9 + 0.2, twice), so this stops at 14.9 s and the
  // next step crosses 15.
  seconds(14.9 - 4.2);
  EXPECT_TRUE(effect);
  seconds(0.2);
  EXPECT_FALSE(effect) << "destroyed 15 s after its first frame";
}

}  // namespace
