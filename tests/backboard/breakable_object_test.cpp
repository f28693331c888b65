/*
 * Runs a breakable crate through engine frames and checks what a break leaves behind. build loads
 * a court with the crate and keeps handles to the camera and the component; a test then breaks it
 * by message, direct call, tap or entering ball and lets time pass to watch the result. Sounds are
 * read from the recorded events, and copies are counted by their prefab names. The parameterised
 * tests use the same court and vary the clearing times or the ball's tag.
 */
#include "game/breakable_object.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "game/shard_explosion.h"
#include "tests/backboard/court_scene.h"
#include "tests/support/app_fixture.h"

namespace {

using backboard_test::countLive;
using backboard_test::sounds;
using engine::vec3;

// The height 0.6 is half the 1.2 scale, which sets the bottom of a unit box on the floor's top at
// 0.
constexpr vec3 kCratePosition{0, 0.6f, 3};
constexpr vec3 kCrateScale{1.2f, 1.2f, 1.2f};
constexpr float kBurstDuration = 0.5f;
constexpr int kCrateShards = 8;

/// A broken crate: eight cubes, each with a box collider and a rigid body.
engine::Prefab crateFragments() {
  return {"crateFragments", [](engine::GameObject& root) {
            engine::GameObject& fragments = root.scene().create("fragments", &root);
            for (int i = 0; i < kCrateShards; ++i) {
              engine::GameObject& shard =
                  fragments.scene().create("piece" + std::to_string(i), &fragments);
              // The three low bits of i choose the side on each axis, so i = 5 (binary 101) lies
              // at +x, -y, +z and the eight pieces fill the eight corners. Centres are 0.5 apart
              // and boxes 0.45 wide, so neighbours start 0.05 clear of each other.
              shard.transform().setLocalPosition(
                  {(i & 1) ? 0.25f : -0.25f, (i & 2) ? 0.25f : -0.25f, (i & 4) ? 0.25f : -0.25f});
              shard.addComponent<engine::BoxCollider>().size = vec3(0.45f);
              shard.addComponent<engine::Rigidbody>();
            }
          }};
}

engine::Prefab crateBurst() {
  return {"crateBurst", [](engine::GameObject& root) {
            root.addComponent<engine::ParticleSystem>().duration = kBurstDuration;
          }};
}

/// A floor, a camera looking at a crate that stands on it, and the crate: a box collider and a
/// rigid body, its model "object", a smoking "particles" child and a break sound. With `asTrigger`
/// the crate's collider is a trigger and its body kinematic, so that balls fly into it.
class CrateTest : public testing_support::AppFixture {
 protected:
  void build(bool asTrigger = false) {
    load([this, asTrigger](engine::Scene& scene) {
      backboard_test::addFloor(scene);
      engine::GameObject& eye = scene.create("camera");
      eye.transform().setLocalPosition({0, kCratePosition.y, -5});
      camera_ = &eye.addComponent<engine::Camera>();

      engine::GameObject& crate = scene.create("crate");
      crate.transform().setLocalPosition(kCratePosition);
      crate.transform().setLocalScale(kCrateScale);
      scene.create("object", &crate).addComponent<engine::MeshRenderer>();
      scene.create("particles", &crate).addComponent<engine::ParticleSystem>().emitting = true;
      crate.addComponent<engine::AudioSource>().clip = {"crateBreakSound"};
      auto& box = crate.addComponent<engine::BoxCollider>();
      box.isTrigger = asTrigger;
      crate.addComponent<engine::Rigidbody>().setKinematic(asTrigger);
      auto& breakable = crate.addComponent<game::BreakableObject>();
      breakable.fragments = crateFragments();
      breakable.breakParticles = crateBurst();
      // Kept as a handle because the crate is destroyed during some tests; the handle then tests
      // false.
      crate_ = &breakable;
    });
  }

  void tapCrate() {
    // Projecting the crate's centre through the camera keeps the tap on target whatever the window
    // size.
    const vec3 screen = camera_->worldToScreenPoint(kCratePosition);
    clickAt({screen.x, screen.y});
  }
  // Counts by the prefab's name, which its instance carries, so this is the number of times the
  // crate was replaced.
  int copies() const { return countLive(*app_, "crateFragments"); }

  engine::Handle<engine::Camera> camera_;
  engine::Handle<game::BreakableObject> crate_;
};

TEST_F(CrateTest, TheBreakSwapsTheModelForFlyingShardsWithSoundAndEffect) {
  build();
  frames(10);
  ASSERT_TRUE(crate_->gameObject().sendMessage("triggerBreak")) << "a public operation";
  engine::GameObject& crate = crate_->gameObject();

  EXPECT_TRUE(crate_->broken);
  EXPECT_EQ(crate.child("object"), nullptr) << "the intact model is destroyed";
  EXPECT_EQ(crate.getComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(crate.getComponent<engine::Rigidbody>(), nullptr);
  for (engine::Transform* child : crate.transform().children()) {
    // A destroyed child can still be in the list, so only live ones are checked.
    if (child->gameObject().alive()) {
      EXPECT_FALSE(child->gameObject().activeSelf()) << child->gameObject().name();
    }
  }
  EXPECT_FALSE(crate.child("particles")->getComponent<engine::ParticleSystem>()->emitting);
  EXPECT_EQ(sounds(events_), std::vector<std::string>{"crateBreakSound"});

  engine::GameObject* burst = app().find("crateBurst");
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->getComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_EQ(burst->transform().position(), crate.transform().position());

  ASSERT_TRUE(crate_->fragmentd);
  // The shards must take over the crate's place and scale, or the swap would show as a jump.
  const engine::Transform& copy = *crate_->fragmentd;
  EXPECT_EQ(copy.position(), crate.transform().position());
  EXPECT_EQ(copy.localScale(), kCrateScale);
  const std::vector<engine::GameObject*> shards = game::shardsOf(copy.gameObject());
  ASSERT_EQ(shards.size(), static_cast<std::size_t>(kCrateShards));

  seconds(0.1);
  for (const engine::GameObject* shard : shards) {
    EXPECT_GT(glm::length(shard->getComponent<engine::Rigidbody>()->velocity()), 1)
        << shard->name() << " flies";
  }
  // This brings the time since the break to 0.1 + 0.35 = 0.45 s, just short of the burst's 0.5 s;
  // the next step reaches 0.55 s, just past it.
  seconds(kBurstDuration - 0.15);
  EXPECT_EQ(countLive(app(), "crateBurst"), 1);
  seconds(0.1);
  EXPECT_EQ(countLive(app(), "crateBurst"), 0) << "the effect goes after its duration";
}

// When each clearing step first shows, in seconds after the break; kNever: it never does.
constexpr double kNever = -1;
struct Steps {
  double collidersOff;
  double frozen;
  double shardsGone;
  double objectGone;
};
// The field order matters, as kTimings fills it by position: name, the three waits, then the
// expected steps.
struct TimingCase {
  std::string name;
  float waitForRemoveCollider;
  float waitForRemoveRigid;
  float waitForDestroy;
  Steps expected;
};
// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class Timing : public CrateTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(Timing, ClearsTheShardsAwayInTimedSteps) {
  const TimingCase& c = GetParam();
  build();
  crate_->waitForRemoveCollider = c.waitForRemoveCollider;
  crate_->waitForRemoveRigid = c.waitForRemoveRigid;
  crate_->waitForDestroy = c.waitForDestroy;
  frames(10);
  // No frame runs between this reading and the break, so the times noted below count from the
  // break itself.
  const double breakTime = app().time().time();
  crate_->triggerBreak();
  // The fragments' handle is copied because it must still be readable after the crate that holds
  // it has gone.
  const engine::Handle<engine::Transform> copy = crate_->fragmentd;
  const engine::Handle<game::BreakableObject> crate = crate_;
  ASSERT_TRUE(copy);

  Steps seen{kNever, kNever, kNever, kNever};
  // Records only the first time a step is seen; later frames find the value already set and leave
  // it.
  const auto note = [&](double& when, bool happened) {
    if (happened && when == kNever) when = app().time().time() - breakTime;
  };
  // Twelve seconds run past the longest wait in the table, 10 s, so a freeze due then would be
  // seen if it still happened.
  while (app().time().time() - breakTime < 12) {
    frames(1);
    if (copy) {
      // Both flags start true and any shard not yet changed clears them, so a step counts only
      // when every shard shows it.
      bool collidersOff = true;
      bool frozen = true;
      for (const engine::GameObject* shard : game::shardsOf(copy->gameObject())) {
        collidersOff = collidersOff && !shard->getComponent<engine::Collider>()->enabled();
        frozen = frozen && shard->getComponent<engine::Rigidbody>()->isKinematic();
      }
      note(seen.collidersOff, collidersOff);
      note(seen.frozen, frozen);
    }
    // The handles turn empty when their objects are destroyed, which is how the two endings are
    // noticed.
    note(seen.shardsGone, !copy);
    note(seen.objectGone, !crate);
  }
  // Each step shows in the first frame at or after its time.
  const auto expectAt = [](double actual, double expected, const char* what) {
    if (expected == kNever) {
      EXPECT_EQ(actual, kNever) << what << " should never happen";
    } else {
      // A step due at 0.5 s must show from 0.5 s up to one 60 Hz frame later, about 0.517 s. The
      // extra 1e-6 allows for rounding in the summed time.
      EXPECT_GE(actual, expected - 1e-6) << what;
      EXPECT_LT(actual, expected + 1.0 / 60 + 1e-6) << what;
    }
  };
  expectAt(seen.collidersOff, c.expected.collidersOff, "colliders off");
  expectAt(seen.frozen, c.expected.frozen, "frozen");
  expectAt(seen.shardsGone, c.expected.shardsGone, "shards gone");
  expectAt(seen.objectGone, c.expected.objectGone, "object gone");
}

// A positive third wait ends both shards and object at that time; zero or less leaves the shards
// and ends the object after 1 s. So 3, 4, -1 expects neither colliders off nor freeze, as the
// object goes at 1 s, before either is due.
const TimingCase kTimings[] = {
    // With the defaults the freeze at 10 s comes after the end and never happens.
    {"Defaults", 1, 10, 2, {1, kNever, 2, 2}},
    {"FreezeBeforeTheEnd", 0.5f, 1.5f, 3, {0.5, 1.5, 3, 3}},
    {"ZeroMeansNeverForCollidersAndFreeze", 0, 0, 2, {kNever, kNever, 2, 2}},
    // No destroy time: the object goes after a second and its shards stay.
    {"ShardsStay", 0.5f, 0.8f, 0, {0.5, 0.8, kNever, 1}},
    // Steps due after the object has gone died with it.
    {"StepsAfterTheObjectsEndNeverRun", 3, 4, -1, {kNever, kNever, kNever, 1}},
};
// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Steps, Timing, ::testing::ValuesIn(kTimings),
                         [](const auto& c) { return c.param.name; });

TEST_F(CrateTest, ATapBreaksItOnlyWithMouseClickDestroyAndOnlyOnce) {
  build();
  frames(10);
  tapCrate();
  EXPECT_FALSE(crate_->broken) << "taps are ignored without mouseClickDestroy";

  // Set after the first tap, so the same crate shows both answers and the flag is seen to be read
  // at the tap.
  crate_->mouseClickDestroy = true;
  tapCrate();
  EXPECT_TRUE(crate_->broken);
  EXPECT_EQ(copies(), 1);
  seconds(0.2);
  tapCrate();
  tapCrate();
  EXPECT_EQ(copies(), 1) << "without its collider the broken crate takes no taps";
  EXPECT_EQ(sounds(events_), std::vector<std::string>{"crateBreakSound"});
}

TEST_F(CrateTest, ASecondBreakRequestEndsAtTheBrokenTest) {
  build();
  frames(10);
  crate_->triggerBreak();
  const engine::Handle<engine::Transform> first = crate_->fragmentd;
  // Called directly in the same frame, so this does not depend on the collider being gone as a
  // second tap does. A second run would replace the fragments handle and add a copy, a burst and a
  // sound.
  crate_->triggerBreak();
  EXPECT_EQ(crate_->fragmentd, first);
  EXPECT_EQ(copies(), 1);
  EXPECT_EQ(countLive(app(), "crateBurst"), 1);
  EXPECT_EQ(sounds(events_), std::vector<std::string>{"crateBreakSound"});
}

struct EntryCase {
  std::string tag;
  bool breaks;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.tag; }

class Entry : public CrateTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, ABallEnteringTheTriggerBreaksItByItsTag) {
  // As a trigger with a kinematic body the crate lets the ball in instead of bouncing it off.
  build(true);
  frames(10);
  // At 10 units a second the ball covers the 3 units to the crate's centre in 0.3 s, so the 0.6 s
  // below leave time to enter. Without changes to the default waits the crate still exists then
  // and can be asked.
  backboard_test::fireBall(app().activeScene(), GetParam().tag, {0, 0.6f, 0}, {0, 1.5f, 10});
  seconds(0.6);
  EXPECT_EQ(crate_->broken, GetParam().breaks);
  EXPECT_EQ(copies(), GetParam().breaks ? 1 : 0);
}

// The match is exact, capitals included: "BasketBall" differs from the breaking tag by one
// letter's case and must leave the crate whole.
const EntryCase kEntries[] = {
    {"Basketball", true}, {"BasketBall", false}, {"BasketBallFire", false}};
INSTANTIATE_TEST_SUITE_P(Balls, Entry, ::testing::ValuesIn(kEntries),
                         [](const auto& c) { return c.param.tag; });

}  // namespace
