/*
 * Tests the physics simulation alone, without an app or scene objects. Each test fills a
 * Simulation with body descriptions, mostly court pieces, keeps the ids it gets back and advances
 * it in fixed steps. Contacts, moved bodies and the solver call count describe the last step only,
 * so the loops read them after a step and before the next one. The last test hashes a whole
 * scripted run to show that it repeats exactly.
 */
#include "engine/physics/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "tests/physics/court.h"

namespace {

using engine::vec3;
using namespace engine::physics;

// Fifty steps make a second, so the step counts in the loops read as times: 150 steps are 3 s.
constexpr float kStep = 0.02f;

// `half` holds half extents: 0.05 gives a box 0.1 m thick. Callers set the sensor flag, mass and
// the like on the returned description before adding it.
BodyDesc box(const vec3& at, const vec3& half, Motion motion = Motion::Static) {
  BodyDesc d;
  Shape s;
  s.kind = Shape::Kind::Box;
  s.halfExtents = half;
  d.shapes.push_back(s);
  d.position = at;
  d.motion = motion;
  return d;
}

int entersBetween(const Simulation& sim, BodyId x, BodyId y) {
  int n = 0;
  for (const Contact& c : sim.enters()) {
    // A pair may be reported with either body first, so both orders count.
    if ((c.a == x && c.b == y) || (c.a == y && c.b == x)) ++n;
  }
  return n;
}

TEST(Simulation, TriggerEntersOncePerEntryAndAgainOnReentry) {
  Simulation sim;
  sim.setGravity(vec3(0.0f));
  BodyDesc gate = box(vec3(0.0f), vec3(0.5f, 0.5f, 0.05f));
  gate.sensor = true;
  const BodyId trigger = sim.add(gate);
  const BodyId ball = sim.add(court::ball(vec3(0, 0, -1), vec3(0, 0, 2)));

  // Through the 0.10 m gate at 2 m/s, back, and through again: three entries.
  std::vector<int> enterSteps;
  for (int i = 0; i < 150; ++i) {
    // Each leg is 50 steps of 0.04 m, from z -1 to 1 and back. The ball touches the gate when its
    // centre is 0.05 + 0.12 = 0.17 m away, about 20 steps into a leg, so the entries fall near
    // steps 20, 70 and 120.
    if (i == 50 || i == 100) sim.setVelocity(ball, -sim.state(ball).velocity);
    sim.step(kStep);
    if (entersBetween(sim, trigger, ball) > 0) enterSteps.push_back(i);
  }
  ASSERT_EQ(enterSteps.size(), 3u);
  EXPECT_LT(enterSteps[0], 50);
  EXPECT_GT(enterSteps[1], 50);
  EXPECT_LT(enterSteps[1], 100);
  EXPECT_GT(enterSteps[2], 100);
  // The trigger never pushed the ball.
  EXPECT_FLOAT_EQ(std::fabs(sim.state(ball).velocity.z), 2.0f);
}

TEST(Simulation, FastBallsAlwaysEnterAThickTrigger) {
  for (float speed : {8.0f, 12.0f, 16.0f}) {
    Simulation sim;
    BodyDesc gate = box(vec3(0.0f), vec3(0.3f, 0.05f, 0.3f));
    gate.sensor = true;
    const BodyId trigger = sim.add(gate);
    // The ball overlaps the gate over 0.1 + 0.24 = 0.34 m of its path. The fastest one, sped up by
    // gravity to about 16.6 m/s, covers 0.33 m a step, so it cannot jump clean over the trigger
    // between two steps.
    const BodyId ball = sim.add(court::ball(vec3(0.05f, 1.0f, 0), vec3(0, -speed, 0)));
    int enters = 0;
    for (int i = 0; i < 20; ++i) {
      sim.step(kStep);
      enters += entersBetween(sim, trigger, ball);
    }
    // The sum over all steps must be one: none would be a missed entry, two a pair reported again
    // while still inside.
    EXPECT_EQ(enters, 1) << "at " << speed << " m/s";
  }
}

TEST(Simulation, CollisionEnterCarriesTheVelocitiesBeforeImpact) {
  Simulation sim;
  const BodyId ground = sim.add(court::floorBox());
  // Dropped from 1.3 m: about 5 m/s at the floor.
  const BodyId ball = sim.add(court::ball(vec3(0, 1.3f + court::kBallRadius, 0), vec3(0.0f)));
  std::vector<Contact> hits;
  for (int i = 0; i < 60; ++i) {
    sim.step(kStep);
    for (const Contact& c : sim.enters()) hits.push_back(c);
  }
  ASSERT_FALSE(hits.empty());
  const Contact& first = hits.front();
  // Which body comes first in a contact is not fixed, so the velocities and the sign of the normal
  // are picked by this flag.
  const bool ballIsA = first.a == ball;
  EXPECT_EQ(ballIsA ? first.b : first.a, ground);
  const vec3 vBall = ballIsA ? first.velocityA : first.velocityB;
  const vec3 vFloor = ballIsA ? first.velocityB : first.velocityA;
  // Still pointing down: the contact holds the speed before the bounce, not the roughly 4 m/s
  // upward that follows it.
  EXPECT_NEAR(vBall.y, -5.05f, 0.15f);
  EXPECT_EQ(vFloor, vec3(0.0f));
  // The normal points from b to a: up when the ball is a.
  EXPECT_NEAR(first.normal.y, ballIsA ? 1.0f : -1.0f, 1e-4f);
  EXPECT_NEAR(first.point.y, 0.0f, 0.01f);
}

TEST(Simulation, RayCasts) {
  Simulation sim;
  const BodyId rim = sim.add(court::rim());
  BodyDesc gate = box(vec3(0, 0.5f, 0), vec3(1.0f, 0.05f, 1.0f));
  gate.sensor = true;
  sim.add(gate);
  const BodyId wall = sim.add(box(vec3(0, 0, 5), vec3(2.0f, 2.0f, 0.1f)));

  struct Case {
    const char* name;
    vec3 origin;
    vec3 direction;
    float maxDistance;
    BodyId body;  ///< 0: no hit
    int shape;
    float distance;
  };
  const vec3 sphere5 = court::rimCenter(5);
  // The wall's near face is at 5 - 0.1 = 4.9, so a limit of 4.8 falls just short. In the compound
  // rim, the shape index has to name the very sphere that was hit. A direction of zero length must
  // give no hit.
  const Case cases[] = {
      {"straight at the wall", {0, 0, 0}, {0, 0, 1}, 100, wall, 0, 4.9f},
      {"short of the wall", {0, 0, 0}, {0, 0, 1}, 4.8f, 0, 0, 0},
      {"past everything", {0, 0, 0}, {0, 0, -1}, 100, 0, 0, 0},
      {"down through the trigger", {3, 3, 5}, {0, -1, 0}, 100, 0, 0, 0},
      {"onto rim sphere 5", sphere5 + vec3(0, 1, 0), {0, -1, 0}, 10, rim, 5, 1 - court::kTube},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = sim.raycast(c.origin, c.direction, c.maxDistance);
    // Relies on real bodies having ids other than 0, which stands for no hit in the table.
    ASSERT_EQ(hit.has_value(), c.body != 0);
    if (!hit) continue;
    EXPECT_EQ(hit->body, c.body);
    EXPECT_EQ(hit->shape, c.shape);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The directions of the rays that hit have length 1, so walking `distance` along them must end
    // at the reported point.
    EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * hit->distance)), 0.0f, 1e-3f);
  }
  // A trigger between the origin and a solid body does not stop the ray.
  const auto through = sim.raycast(vec3(0, 2, 5.5f), vec3(0, -1, 0), 100);
  EXPECT_FALSE(through.has_value());
  // Passes down through the trigger at x 0.5, z 0.5, outside the ring of about 0.23 m radius, and
  // there is nothing solid below.
  const auto below = sim.raycast(vec3(0.5f, 2, 0.5f), vec3(0, -1, 0), 100);
  EXPECT_FALSE(below.has_value());
}

TEST(Simulation, OnlyRealImpactsSplitAStep) {
  Simulation sim;
  sim.add(court::floorBox());
  const BodyId ball = sim.add(court::ball(vec3(0, 1.5f, 0), vec3(0.0f)));
  int split = 0;
  for (int i = 0; i < 200; ++i) {
    sim.step(kStep);
    // Seven is the upper bound on solver calls in one step, which keeps a step's cost limited
    // however the ball bounces.
    EXPECT_LE(sim.lastStepCalls(), 7);
    if (sim.lastStepCalls() > 1) ++split;
  }
  // The first bounces are split; once the ball rests or rolls, every step is one call.
  EXPECT_GE(split, 1);
  // Moves the ball again so that the steps have work to do. A steady rolling contact must not
  // count as an impact, hence exactly one call for every step.
  sim.setVelocity(ball, vec3(3, 0, 0));
  for (int i = 0; i < 50; ++i) {
    sim.step(kStep);
    EXPECT_EQ(sim.lastStepCalls(), 1);
  }
}

TEST(Simulation, ShapelessBodyFallsAndTouchesNothing) {
  Simulation sim;
  const BodyId ground = sim.add(court::floorBox());
  BodyDesc d;
  d.motion = Motion::Dynamic;
  d.position = vec3(0, 1, 0);
  const BodyId ghost = sim.add(d);
  for (int i = 0; i < 50; ++i) {
    sim.step(kStep);
    EXPECT_TRUE(sim.enters().empty());
  }
  // Free fall for a second takes the body to about -3.9, right through the floor, whose underside
  // is at -1.
  EXPECT_LT(sim.state(ghost).position.y, -1.0f);
  // Rays pass it and find the floor.
  const auto hit = sim.raycast(vec3(0, 5, 0), vec3(0, -1, 0), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, ground);
}

TEST(Simulation, RemovingASupportWakesWhatRestsOnIt) {
  Simulation sim;
  const BodyId shelf = sim.add(box(vec3(0, -0.1f, 0), vec3(1, 0.1f, 1)));
  const BodyId ball = sim.add(court::ball(vec3(0, court::kBallRadius, 0), vec3(0.0f)));
  for (int i = 0; i < 200 && sim.state(ball).awake; ++i) sim.step(kStep);
  // The ball has to be asleep before its support goes, or the fall below would not show that the
  // removal wakes it.
  ASSERT_FALSE(sim.state(ball).awake);
  sim.remove(shelf);
  for (int i = 0; i < 20; ++i) sim.step(kStep);
  // Twenty steps are 0.4 s, about 0.8 m of fall from y 0.12, so the limit leaves room.
  EXPECT_LT(sim.state(ball).position.y, -0.5f);
}

TEST(Simulation, ARollingBallComesToRestOnARollingResistantFloorAndSleeps) {
  const struct {
    float rollingFriction;
    bool sleepsWithinFiveSeconds;
  } cases[] = {{0.0f, false}, {0.1f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rollingFriction);
    Simulation sim;
    BodyDesc floor = court::floorBox();
    floor.rollingFriction = c.rollingFriction;
    sim.add(floor);
    const BodyId ball = sim.add(court::ball(vec3(0, court::kBallRadius, 0), vec3(0, 0, 3)));
    int steps = 0;
    // Ends early once the ball sleeps; 250 steps are the five seconds named in the table. Without
    // rolling friction the ball must still be awake by then.
    for (; steps < 250 && sim.state(ball).awake; ++steps) sim.step(kStep);
    EXPECT_EQ(!sim.state(ball).awake, c.sleepsWithinFiveSeconds);
    if (c.sleepsWithinFiveSeconds) {
      EXPECT_LT(sim.state(ball).position.z, 4.0f);
    }
  }
}

TEST(Simulation, StepsWhereNothingMovesCostNoSolverCallAndKeepWhatTouches) {
  Simulation sim;
  // The pad fills y 0 to 0.1, so the ball lying on the floor overlaps it from the start, and that
  // gives the single enter counted below.
  BodyDesc pad = box(vec3(0, 0.05f, 0), vec3(0.5f, 0.05f, 0.5f));
  pad.sensor = true;
  const BodyId trigger = sim.add(pad);
  sim.add(court::floorBox());
  const BodyId ball = sim.add(court::ball(vec3(0, court::kBallRadius, 0), vec3(0.0f)));
  int enters = 0;
  for (int i = 0; i < 200 && sim.state(ball).awake; ++i) {
    sim.step(kStep);
    enters += entersBetween(sim, trigger, ball);
  }
  ASSERT_FALSE(sim.state(ball).awake);
  EXPECT_EQ(enters, 1);
  sim.step(kStep);
  // With everything asleep the solver is not called at all.
  EXPECT_EQ(sim.lastStepCalls(), 0);
  // Woken where it lies, the ball is still on the pad: no second enter.
  sim.setVelocity(ball, vec3(0.01f, 0, 0));
  sim.step(kStep);
  EXPECT_GE(sim.lastStepCalls(), 1);
  // A second enter here would mean that the skipped step had forgotten which bodies were touching.
  EXPECT_EQ(entersBetween(sim, trigger, ball), 0);
}

// The entry of `id` in the last step's moved list, or null.
const Moved* movedEntry(const Simulation& sim, BodyId id) {
  for (const Moved& m : sim.moved()) {
    if (m.body == id) return &m;
  }
  return nullptr;
}

// What a step may have moved: every body awake when it began (the step in which one falls
// asleep included) and every body it woke (a resting ball hit by another), each with the pose
// it began the step in.
TEST(Simulation, MovedListsTheBodiesAwakeAtTheStartOrTheEndOfTheStep) {
  Simulation sim;
  BodyDesc floor = court::floorBox();
  floor.rollingFriction = 0.1f;
  sim.add(floor);
  const BodyId a = sim.add(court::ball(vec3(0, court::kBallRadius, 0), vec3(0.0f)));
  const BodyId b = sim.add(court::ball(vec3(1, court::kBallRadius, 0), vec3(0.0f)));
  for (int i = 0; i < 200 && (sim.state(a).awake || sim.state(b).awake); ++i) sim.step(kStep);
  ASSERT_FALSE(sim.state(a).awake || sim.state(b).awake);
  // The step in which the last ball fell asleep still lists it, so one more step is needed before
  // the list can be empty.
  sim.step(kStep);
  EXPECT_TRUE(sim.moved().empty());

  sim.setVelocity(a, vec3(3, 0, 0));
  bool bWoken = false;
  bool aSlept = false;
  bool bSlept = false;
  for (int i = 0; i < 1000 && !(aSlept && bSlept); ++i) {
    // Taken before the step, because afterwards the simulation holds only the new pose, and the
    // starting poses in the moved list need something to be compared with.
    const BodyState before[] = {sim.state(a), sim.state(b)};
    const bool aWasAwake = before[0].awake;
    const bool bWasAwake = before[1].awake;
    sim.step(kStep);
    const BodyState sa = sim.state(a);
    const BodyState sb = sim.state(b);
    // Checked in both directions: a body awake at either end of the step must be listed, and one
    // asleep at both ends must not be.
    EXPECT_EQ(movedEntry(sim, a) != nullptr, aWasAwake || sa.awake) << i;
    EXPECT_EQ(movedEntry(sim, b) != nullptr, bWasAwake || sb.awake) << i;
    for (int k = 0; k < 2; ++k) {
      if (const Moved* m = movedEntry(sim, k == 0 ? a : b)) {
        EXPECT_EQ(m->fromPosition, before[k].position) << i;
        EXPECT_EQ(m->fromRotation, before[k].rotation) << i;
      }
    }
    // Asleep before the step and awake after it: b was woken inside the step by a's hit, as the
    // test never touches b itself.
    bWoken = bWoken || (!bWasAwake && sb.awake);
    aSlept = aSlept || (aWasAwake && !sa.awake);
    bSlept = bSlept || (bWasAwake && !sb.awake);
  }
  EXPECT_TRUE(bWoken);
  EXPECT_TRUE(aSlept && bSlept);
}

TEST(Simulation, ReplaceKeepsTouchingPairsWithoutANewEnter) {
  Simulation sim;
  sim.setGravity(vec3(0.0f));
  BodyDesc gate = box(vec3(0.0f), vec3(1, 1, 1));
  gate.sensor = true;
  const BodyId trigger = sim.add(gate);
  const BodyId ball = sim.add(court::ball(vec3(0.0f), vec3(0.0f)));
  sim.step(kStep);
  ASSERT_EQ(entersBetween(sim, trigger, ball), 1);
  // The new description brings its own pose, so the current position is passed in to keep the ball
  // where it is inside the gate.
  BodyDesc bigger = court::ball(sim.state(ball).position, vec3(0.0f));
  bigger.shapes[0].radius = 0.2f;
  // The ball keeps its id. Only its radius grows, from 0.12 to 0.2, so it overlaps the gate before
  // and after, and an enter in the steps below would be a false one.
  sim.replace(ball, bigger);
  for (int i = 0; i < 5; ++i) {
    sim.step(kStep);
    EXPECT_EQ(entersBetween(sim, trigger, ball), 0);
  }
}

// A scripted court: floor, board, rim, a trigger, three throws and a 40-shard burst.
std::uint64_t courtRunHash(std::uint32_t seed) {
  Simulation sim;
  sim.add(court::floorBox());
  BodyDesc b = court::board();
  b.position = vec3(0, 3.2f, 1.6f);
  sim.add(b);
  BodyDesc r = court::rim();
  r.position = vec3(0, 2.4f, 0.8f);
  sim.add(r);
  BodyDesc gate = box(vec3(0, 2.9f, 1.05f), vec3(0.15f, 0.05f, 0.15f));
  gate.sensor = true;
  sim.add(gate);

  std::mt19937 rng(seed);
  // The standard fixes the generator's numbers but not how this distribution uses them, so hashes
  // are compared only with each other and not with a stored value.
  std::uniform_real_distribution<float> push(-350.0f, 350.0f);
  std::vector<BodyId> moving;
  for (int i = 0; i < 3; ++i) {
    const float x = -0.4f + 0.4f * static_cast<float>(i);
    // Throws start at x -0.4, 0 and 0.4; the outer two drift inwards at 0.12 m/s.
    moving.push_back(sim.add(court::ball(vec3(x, 1.8f, -5), vec3(-x * 0.3f, 6.5f, 7.0f))));
  }
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float f) {
    std::uint32_t bits;
    // Copies the raw bits, so a difference in the last digit, or between 0 and -0, changes the
    // hash. Xor followed by multiply makes the order of the values count too.
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (int step = 0; step < 250; ++step) {
    if (step == 60) {
      for (int i = 0; i < 40; ++i) {
        // Shards are 0.04 m wide and set 0.04 m apart, so the 40 stand edge to edge from x -0.8 to
        // 0.76, just in front of the board.
        BodyDesc shard = box(vec3(-0.8f + 0.04f * static_cast<float>(i), 3.2f, 1.5f),
                             vec3(0.02f, 0.05f, 0.005f), Motion::Dynamic);
        shard.tuning.mass = 0.05f;
        shard.tuning.maxAngularSpeed = 7.0f;
        const BodyId id = sim.add(shard);
        // Drawn into named variables one after another, because the order in which function
        // arguments are evaluated is not fixed. Drawing inside the vec3 call could swap the pushes
        // between compilers.
        const float fx = push(rng), fy = push(rng), fz = push(rng);
        sim.addForce(id, vec3(fx, fy, fz));
        const float tx = push(rng), ty = push(rng), tz = push(rng);
        sim.addTorque(id, vec3(tx, ty, tz));
        moving.push_back(id);
      }
    }
    sim.step(kStep);
    // Hashing contacts step by step catches runs that end in the same poses but met in another
    // order or at other steps.
    for (const Contact& c : sim.enters()) {
      mix(static_cast<float>(c.a));
      mix(static_cast<float>(c.b));
    }
  }
  for (BodyId id : moving) {
    const BodyState m = sim.state(id);
    const vec3 p = m.position;
    const engine::quat q = m.rotation;
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
  }
  return h;
}

TEST(Simulation, SameScriptSameRunBitForBit) {
  // Both runs happen in one process, each with a fresh simulation, so state left over from the
  // first would show up as a different second hash.
  const std::uint64_t first = courtRunHash(7);
  EXPECT_EQ(courtRunHash(7), first);
  // The hash does see the run: other shard pushes give another one.
  EXPECT_NE(courtRunHash(8), first);
}

}  // namespace
