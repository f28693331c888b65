// Cost of the physics adapter on a court like the game's: floor, board, 12-sphere rim, the
// basket trigger and three balls.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/simulation.h"
#include "engine/physics/sphere_collider.h"
#include "tests/physics/court.h"

namespace {

using engine::vec3;
using namespace engine::physics;

// Steps simulated courts by a fixed 0.02 s, so the 50-step periods used below are one simulated
// second. Most benchmarks drive a Simulation directly, usually through Court, which owns the world
// and the ids of its three balls. The last one builds its court from components and steps it
// through the app. Moving scenes are put back to their starting poses or emptied at regular
// intervals, so the load stays alike however many iterations run.
constexpr float kStep = 0.02f;

struct Court {
  Simulation sim;
  std::vector<BodyId> balls;

  Court() {
    sim.add(court::floorBox());
    BodyDesc board = court::board();
    board.position = vec3(0, 3.2f, 1.6f);
    sim.add(board);
    BodyDesc rim = court::rim();
    rim.position = vec3(0, 2.4f, 0.8f);
    sim.add(rim);
    BodyDesc gate;
    // These are half extents: 0.15, 0.05, 0.15 is the 0.3 x 0.1 x 0.3 box that BM_AppCourtStep
    // gives its gate.
    gate.shapes.push_back({Shape::Kind::Box, vec3(0.0f), vec3(0.15f, 0.05f, 0.15f), 0});
    gate.position = vec3(0, 2.9f, 1.05f);
    gate.sensor = true;
    sim.add(gate);
    for (int i = 0; i < 3; ++i) {
      balls.push_back(
          sim.add(court::ball(vec3(-1.0f + static_cast<float>(i), 0.12f, -3), vec3(0.0f))));
    }
  }

  // Pose and velocity are both overwritten, so a throw doesn't depend on where the last one ended.
  // The balls start at x = -0.4, 0 and 0.4 with sideways speeds 0.12, 0 and -0.12, drifting
  // towards the middle. At 7 units a second from z = -5 they need about 0.83 s to reach the rim's
  // z of 0.8, within the 50 steps between throws.
  void throwAll() {
    for (std::size_t i = 0; i < balls.size(); ++i) {
      const float x = -0.4f + 0.4f * static_cast<float>(i);
      sim.setPose(balls[i], vec3(x, 1.8f, -5), engine::quat(1, 0, 0, 0));
      sim.setVelocity(balls[i], vec3(-x * 0.3f, 6.5f, 7.0f));
    }
  }
};

// Reports time per step when one iteration makes `steps` of them. The rate is steps times
// iterations over elapsed time, then inverted: 50 steps in a 1 ms iteration give 50,000 a second,
// shown as 20 us. Other work in the iteration is spread over the steps too.
void perStep(benchmark::State& state, double steps) {
  state.counters["per_step"] = benchmark::Counter(
      steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StepAtRest(benchmark::State& state) {
  Court c;
  for (int i = 0; i < 300; ++i) c.sim.step(kStep);  // let the balls fall asleep
  for (auto _ : state) c.sim.step(kStep);
}
BENCHMARK(BM_StepAtRest);

void BM_StepThreeBallsInFlight(benchmark::State& state) {
  Court c;
  int n = 0;
  for (auto _ : state) {
    // The old value of n is tested, so the first throw comes before the first step, then again at
    // 50, 100 and so on.
    if (n++ % 50 == 0) c.throwAll();  // a second of flight, rim and board bounces included
    c.sim.step(kStep);
  }
}
BENCHMARK(BM_StepThreeBallsInFlight);

// 40 balls dropped from 1.5 m onto the floor, apart from each other, bouncing for a second and
// dropped again: ball-versus-box contacts, the pairs a game court makes most.
void BM_FortyBallsBouncing(benchmark::State& state) {
  Simulation sim;
  sim.add(court::floorBox());
  std::vector<BodyId> balls;
  // All 40 share the origin only until the first iteration, which spreads them out before any
  // step.
  for (int i = 0; i < 40; ++i) balls.push_back(sim.add(court::ball(vec3(0.0f), vec3(0.0f))));
  int n = 0;
  for (auto _ : state) {
    if (n++ % 50 == 0) {
      for (std::size_t i = 0; i < balls.size(); ++i) {
        // Eight columns by five rows, one unit apart: ball 0 is at x = -3.5, z = -2 and ball 39 at
        // x = 3.5, z = 2. The row relies on i / 8 being an integer division.
        const vec3 at(static_cast<float>(i % 8) - 3.5f, 1.5f, static_cast<float>(i / 8) - 2.0f);
        sim.setPose(balls[i], at, engine::quat(1, 0, 0, 0));
        sim.setVelocity(balls[i], vec3(0.0f));
      }
    }
    sim.step(kStep);
  }
}
BENCHMARK(BM_FortyBallsBouncing);

// One burst: 40 shards pushed apart, then 50 steps (a second) of flight; the shards go again.
void BM_ShardBurst(benchmark::State& state) {
  Court c;
  // The fixed seed repeats the same sequence of pushes in each run.
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> push(-350.0f, 350.0f);
  std::vector<BodyId> shards;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      BodyDesc d;
      d.shapes.push_back({Shape::Kind::Box, vec3(0.0f), vec3(0.02f, 0.05f, 0.005f), 0});
      d.motion = Motion::Dynamic;
      // Shards are 0.04 wide (twice the half extent 0.02) and 0.04 apart, so they start edge to
      // edge in a row from x = -0.8 to 0.76.
      d.position = vec3(-0.8f + 0.04f * static_cast<float>(i), 3.2f, 1.5f);
      d.tuning.mass = 0.05f;
      d.tuning.maxAngularSpeed = 7.0f;
      const BodyId id = c.sim.add(d);
      c.sim.addForce(id, vec3(push(rng), push(rng), push(rng)));
      c.sim.addTorque(id, vec3(push(rng), push(rng), push(rng)));
      shards.push_back(id);
    }
    for (int s = 0; s < 50; ++s) c.sim.step(kStep);
    // Without the removal each iteration would step 40 more bodies than the last; clearing the
    // list keeps removed ids from being removed again.
    for (BodyId id : shards) c.sim.remove(id);
    shards.clear();
  }
  perStep(state, 50);
}
BENCHMARK(BM_ShardBurst)->Unit(benchmark::kMicrosecond);

void BM_RaycastHit(benchmark::State& state) {
  Court c;
  for (auto _ : state) {
    // The ray climbs to about y = 3.13 at the board's z of 1.6, near its centre at 3.2, having
    // passed above the rim and the gate.
    benchmark::DoNotOptimize(c.sim.raycast(vec3(0, 1.5f, -6), vec3(0, 0.21f, 0.977f), 100));
  }
}
BENCHMARK(BM_RaycastHit);

void BM_RaycastMiss(benchmark::State& state) {
  Court c;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.sim.raycast(vec3(0, 5, -6), vec3(0, 1, 0), 100));
  }
}
BENCHMARK(BM_RaycastMiss);

void BM_WorldCreateDestroy(benchmark::State& state) {
  for (auto _ : state) {
    Simulation sim;
    // The world is destroyed at the end of each iteration, so its teardown is timed as well.
    benchmark::DoNotOptimize(sim.bodyCount());
  }
}
BENCHMARK(BM_WorldCreateDestroy)->Unit(benchmark::kMicrosecond);

// The same court as components of a running app: the step plus the sync with the scene.
void BM_AppCourtStep(benchmark::State& state) {
  engine::App app;
  app.registerScene("court", [](engine::Scene& s) {
    auto& floor = s.create("floor");
    // The box is 1 high, so centring it at -0.5 puts the floor's surface at y = 0.
    floor.transform().setPosition(vec3(0, -0.5f, 0));
    floor.addComponent<engine::BoxCollider>().size = vec3(30, 1, 30);
    auto& board = s.create("board");
    board.transform().setPosition(vec3(0, 3.2f, 1.6f));
    board.addComponent<engine::BoxCollider>().size = court::kBoardHalf * 2.0f;
    auto& hoop = s.create("hoop");
    hoop.transform().setLocalScale(vec3(court::kHoopScale));
    for (int i = 0; i < 12; ++i) {
      auto& sphere = hoop.addComponent<engine::SphereCollider>();
      // The hoop's scale multiplies the centres, so they are divided by it first to land at their
      // intended offsets.
      sphere.center = court::rimCenter(i) / court::kHoopScale;
      sphere.radius = 0.042f;
    }
    auto& gate = s.create("gate");
    auto& box = gate.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = vec3(0.3f, 0.1f, 0.3f);
    for (int i = 0; i < 3; ++i) {
      auto& ball = s.create("ball");
      ball.transform().setPosition(vec3(-1.0f + static_cast<float>(i), 0.12f, -3));
      auto& rb = ball.addComponent<engine::Rigidbody>();
      rb.fastMoving = true;
      ball.addComponent<engine::SphereCollider>().radius = court::kBallRadius;
    }
  });
  app.loadSceneNow("court");
  // Only the physics is stepped, not whole app frames; 300 steps give the balls 6 simulated
  // seconds to settle before timing.
  for (int i = 0; i < 300; ++i) app.physics().step(kStep);
  for (auto _ : state) app.physics().step(kStep);
}
BENCHMARK(BM_AppCourtStep);

}  // namespace

BENCHMARK_MAIN();
