// The rim of colliders and the trigger under the ring.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/goal_area.h"
#include "game/goal_hoop.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::vec3;
using game_test::GameFixture;

// Checks the ring of colliders a hoop builds and what a goal trigger does when a ball enters it.
// The trigger tests call onTriggerEnter directly with a tagged collider instead of throwing a
// ball, then read the score, the recorded sound and spawn events, and the star burst. Each builds
// the scene and lets time pass before adding the trigger, because the trigger goes into the scene
// that is active at that moment.
class GoalTest : public GameFixture {
 protected:
  /// Adds the trigger with its star burst and big-hit template to the running scene.
  game::GoalArea& addGoalArea() {
    engine::Scene& s = app().activeScene();
    engine::GameObject& trigger = s.create("goalArea");
    auto& area = trigger.addComponent<game::GoalArea>();
    area.hitnetSound = {"hitnetSound"};
    area.psStar = &s.create("psStar", &trigger).addComponent<engine::ParticleSystem>();
    // The template's builder does nothing, since the tests only count the spawn event that carries
    // its name.
    area.bighiteffect = {"bighiteffect", [](engine::GameObject&) {}};
    frames(1);
    return area;
  }
  engine::Collider& ballTagged(const char* tag) {
    engine::GameObject& o = app().activeScene().create(tag);
    o.setTag(tag);
    return o.addComponent<engine::SphereCollider>();
  }
  int spawned(const char* name) const {
    int n = 0;
    for (const auto& e : events_.of("spawn")) n += e["obj"] == name;
    return n;
  }
};

TEST_F(GoalTest, TheHoopBuildsATwelveSphereRingOnItsFirstFrame) {
  build();
  engine::GameObject& hoop = app().activeScene().create("hoop");
  hoop.addComponent<game::GoalHoop>();
  frames(1);
  std::vector<engine::SphereCollider*> spheres;
  for (const auto& c : hoop.components()) {
    // The cast picks out the spheres, because the hoop's component list also holds the GoalHoop
    // itself.
    if (auto* s = dynamic_cast<engine::SphereCollider*>(c.get())) spheres.push_back(s);
  }
  ASSERT_EQ(spheres.size(), 12u);
  const vec3 centre{0.088f, 2.874f, 1.109f};
  for (std::size_t i = 0; i < spheres.size(); ++i) {
    // Angles run from +z towards +x in steps of 30 degrees: sphere 0 belongs at z = 1.109 + 1.046
    // = 2.155, sphere 3 at x = 0.088 + 1.046 = 1.134. The comparison goes by index, so the order
    // of creation matters too.
    const float a = glm::radians(30.0f * static_cast<float>(i));
    EXPECT_NEAR(glm::length(spheres[i]->center -
                            (centre + vec3(1.046f * std::sin(a), 0, 1.046f * std::cos(a)))),
                0, 1e-5f);
    EXPECT_EQ(spheres[i]->radius, 0.042f);
    EXPECT_FALSE(spheres[i]->isTrigger);
  }
  // Further frames would show a ring that is built again on each update.
  frames(5);
  int count = 0;
  for (const auto& c : hoop.components())
    count += dynamic_cast<engine::SphereCollider*>(c.get()) != nullptr;
  EXPECT_EQ(count, 12) << "built once";
}

TEST_F(GoalTest, EveryEntryOfABallIsABasketAndOtherObjectsAreIgnored) {
  build({.targetscore = {100}, .targettime = {100}});
  frames(1);
  game::GoalArea& area = addGoalArea();
  area.onTriggerEnter(ballTagged("Untagged"));
  area.onTriggerEnter(ballTagged("BasketBallFake"));
  EXPECT_EQ(sounds("hitnetSound"), 0);
  EXPECT_EQ(gm().score, 0);

  engine::Collider& ball = ballTagged("BasketBall");
  area.onTriggerEnter(ball);
  EXPECT_EQ(sounds("hitnetSound"), 1);
  EXPECT_EQ(gm().score, 1);
  EXPECT_TRUE(area.psStar->isPlaying());
  area.onTriggerEnter(ball);  // back in from below after a bounce
  // The same collider counts again with no exit in between, and the second basket in a row is
  // worth 2, giving 3 in total.
  EXPECT_EQ(gm().score, 1 + 2);
  EXPECT_EQ(spawned("bighiteffect"), 0);
}

TEST_F(GoalTest, ALastShotBasketMakesTheBigHitInsteadOfTheStars) {
  build({.targetscore = {100}, .targettime = {100}});
  frames(1);
  game::GoalArea& area = addGoalArea();
  // Set by hand, so the test need not play a level through to its bonus shot.
  gm().islastshot = true;
  area.onTriggerEnter(ballTagged("BasketBallFire"));
  EXPECT_EQ(gm().score, 10);
  EXPECT_EQ(spawned("bighiteffect"), 1);
  EXPECT_FALSE(area.psStar->isPlaying());
}

TEST_F(GoalTest, ABasketAfterTheTimeOutStillSoundsTheNetAndShowsTheStars) {
  build({.targetscore = {100}, .targettime = {1}});
  // Runs past the one-second level, so the basket falls after the clock has ended.
  seconds(1.1);
  game::GoalArea& area = addGoalArea();
  area.onTriggerEnter(ballTagged("BasketBall"));
  EXPECT_EQ(gm().score, 0);
  EXPECT_EQ(sounds("hitnetSound"), 1);
  EXPECT_TRUE(area.psStar->isPlaying());
}

}  // namespace
