/*
 * Checks the random push given to shards by replaying the generator. A test copies the app's
 * random state, runs the explosion on the original, then draws from the copy in the expected order
 * and compares the predicted motion with the real one. The copy has to be taken before the
 * explosion, which advances the shared generator. Shards or copies that lack a needed part must be
 * logged and use up no draws.
 */
#include "game/shard_explosion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/random/random.h"
#include "tests/backboard/court_scene.h"
#include "tests/support/app_fixture.h"

namespace {

using engine::vec3;

// Far-apart, undamped spheres without gravity: once the step has passed, a shard's velocity is
// its force × step / mass and its spin its torque × step / inertia, so the draws can be read
// back from the motion.
constexpr float kMass = 2;
constexpr float kRadius = 0.5f;
constexpr float kBound = 350;
constexpr float kStep = engine::Time::kFixedDeltaTime;

class ShardExplosionTest : public testing_support::AppFixture {
 protected:
  /// A copy "broken" with a child "fragments" holding one sphere per entry (with or without a
  /// rigid body), or none when `withFragments` is false.
  void build(const std::vector<bool>& bodies, bool withFragments = true) {
    load([&](engine::Scene& scene) {
      engine::GameObject& copy = scene.create("broken");
      copy_ = &copy;
      if (!withFragments) return;
      engine::GameObject& fragments = scene.create("fragments", &copy);
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        engine::GameObject& shard = scene.create("shard" + std::to_string(i), &fragments);
        // Centres 3 m apart leave 2 m between surfaces. A force of 350 gives at most 3.5 m/s per
        // axis, so the spheres cannot meet in the few frames run here.
        shard.transform().setLocalPosition({3.0f * static_cast<float>(i), 0, 0});
        shard.addComponent<engine::SphereCollider>().radius = kRadius;
        if (!bodies[i]) continue;
        auto& body = shard.addComponent<engine::Rigidbody>();
        body.mass = kMass;
        body.angularDrag = 0;
        // Zero acts as no limit: the test expects spins of up to 350 * 0.02 / 0.2 = 35 rad/s per
        // axis.
        body.maxAngularVelocity = 0;
        body.useGravity = false;
      }
    });
  }
  engine::Rigidbody* body(int i) const {
    return copy_->child("fragments")
        ->child("shard" + std::to_string(i))
        ->getComponent<engine::Rigidbody>();
  }
  // Separate statements fix the order x, y, z; the arguments of an ordinary function call could be
  // evaluated in another order.
  static vec3 draw(engine::Random& r) {
    const float x = r.range(-kBound, kBound);
    const float y = r.range(-kBound, kBound);
    const float z = r.range(-kBound, kBound);
    return {x, y, z};
  }
  // The tolerance is absolute near zero and relative for large values: 0.001 at 0, 0.0045 at 3.5.
  static void expectNear(const vec3& actual, const vec3& expected) {
    for (int a = 0; a < 3; ++a)
      EXPECT_NEAR(actual[a], expected[a], 1e-3f * (1 + std::abs(expected[a])));
  }

  engine::Handle<engine::GameObject> copy_;
};

TEST_F(ShardExplosionTest, EachShardGetsAForceThenATorqueDrawnXYZInChildOrder) {
  build({true, false, true});
  engine::Random expected = app().random();
  game::explodeShards(app().random(), *copy_, kBound);
  // Three frames are 0.05 s, enough for a 0.02 s physics step. A further step leaves the
  // velocities alone, as nothing pulls on or damps the spheres.
  frames(3);

  // Solid sphere, 2/5 of mass times radius squared: 0.4 * 2 * 0.25 = 0.2.
  const float inertia = 0.4f * kMass * kRadius * kRadius;
  // Shard 1 is skipped without drawing for it. If the explosion spent numbers on it, shard 2 would
  // no longer match.
  for (int i : {0, 2}) {
    SCOPED_TRACE("shard" + std::to_string(i));
    const vec3 force = draw(expected);
    const vec3 torque = draw(expected);
    expectNear(body(i)->velocity(), force * kStep / kMass);
    expectNear(body(i)->angularVelocity(), torque * kStep / inertia);
  }
  const auto logged = backboard_test::errors(events_);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("shard1"), std::string::npos)
      << "the shard without a rigid body is named";
}

TEST_F(ShardExplosionTest, ACopyWithoutFragmentsIsLoggedAndDrawsNothing) {
  build({}, false);
  engine::Random untouched = app().random();
  game::explodeShards(app().random(), *copy_, kBound);
  // A single draw by the explosion would have shifted the sequence and made the next values
  // differ.
  EXPECT_EQ(app().random().value(), untouched.value());
  const auto logged = backboard_test::errors(events_);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("\"fragments\""), std::string::npos);
  EXPECT_TRUE(game::shardsOf(*copy_).empty());
}

}  // namespace
