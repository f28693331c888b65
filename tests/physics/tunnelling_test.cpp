// Hard shots at a thin rim and a thin board: the ball must never pass through, and bounces
// must keep their restitution. Between two solver calls a body moves in a straight line, so
// checking each such segment against the target sees any pass-through, however fast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "engine/physics/sweep.h"
#include "tests/physics/court.h"

namespace {

using engine::vec3;
using namespace engine::physics;

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;
// Deepest a correct run may sink: the impact skin plus the depth left to the solver.
constexpr float kAllowedDepth = 0.012f;

float segmentPointDistance(const vec3& a, const vec3& b, const vec3& p) {
  const vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(a + ab * t - p);
}

struct Shot {
  vec3 start;
  vec3 velocity;
};

struct Outcome {
  bool contacted = false;
  float depth = -1e9f;  ///< deepest the ball's path went into the grown target
  float normalIn = 0;   ///< ball speed towards the target at the first contact
  float normalOut = 0;  ///< ball speed away from it after that step
};

// `depthOf(a, b)`: how deep the straight ball path a → b goes into the target grown by the
// ball's radius (negative: stays outside).
Outcome fire(const BodyDesc& target, const Shot& shot, bool fast,
             const std::function<float(const vec3&, const vec3&)>& depthOf) {
  Simulation sim;
  const BodyId t = sim.add(target);
  const BodyId ball = sim.add(court::ball(shot.start, shot.velocity, fast));
  Outcome out;
  vec3 prev = shot.start;
  sim.setSolverCallHook([&] {
    const vec3 now = sim.state(ball).position;
    out.depth = std::max(out.depth, depthOf(prev, now));
    prev = now;
  });
  for (int i = 0; i < 10; ++i) {
    sim.step(kStep);
    for (const Contact& c : sim.enters()) {
      if (out.contacted) break;
      out.contacted = true;
      // Orient the normal towards the ball.
      const vec3 n = c.a == ball ? c.normal : -c.normal;
      const vec3 v = c.a == ball ? c.velocityA : c.velocityB;
      out.normalIn = -glm::dot(v, n);
      out.normalOut = glm::dot(sim.state(ball).velocity, n);
    }
  }
  (void)t;
  return out;
}

float rimDepth(const vec3& a, const vec3& b) {
  float depth = -1e9f;
  for (int i = 0; i < 12; ++i) {
    const float d = segmentPointDistance(a, b, court::rimCenter(i));
    depth = std::max(depth, court::kTube + court::kBallRadius - d);
  }
  return depth;
}

float boardDepth(const vec3& a, const vec3& b) {
  float depth = -1e9f;
  for (int i = 0; i <= 256; ++i) {
    const vec3 p = a + (b - a) * (static_cast<float>(i) / 256.0f);
    depth = std::max(depth, court::kBallRadius - distanceToBox(p, court::kBoardHalf));
  }
  return depth;
}

vec3 direction(float azimuthDeg, float elevationDeg) {
  const float az = azimuthDeg * std::numbers::pi_v<float> / 180.0f;
  const float el = elevationDeg * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
}

vec3 perpendicular(const vec3& d, float turnDeg) {
  const vec3 helper = std::fabs(d.y) < 0.9f ? vec3(0, 1, 0) : vec3(1, 0, 0);
  const vec3 u = glm::normalize(glm::cross(d, helper));
  const vec3 w = glm::cross(d, u);
  const float a = turnDeg * std::numbers::pi_v<float> / 180.0f;
  return u * std::cos(a) + w * std::sin(a);
}

// A launch that reaches `aim` along `d` at `speed`: starts `reach` back and higher by the fall,
// with the integrator's half-step of gravity added to the vertical speed.
Shot aimedAt(const vec3& aim, const vec3& d, float speed, float reach = 0.6f) {
  const float t = reach / speed;
  return {aim - d * reach + vec3(0, 0.5f * kG * t * t, 0),
          d * speed + vec3(0, 0.5f * kG * kStep, 0)};
}

struct FanShot {
  Shot shot;
  float offset;  ///< of the aim from the rim sphere's centre, in grown radii
};

std::vector<FanShot> rimFan(const std::vector<float>& speeds) {
  const float grown = court::kTube + court::kBallRadius;
  std::vector<FanShot> shots;
  int n = 0;
  for (float speed : speeds) {
    for (int az = 0; az < 360; az += 30) {
      for (float el : {-50.0f, -25.0f, 0.0f, 25.0f, 50.0f}) {
        for (float offset : {0.0f, 0.5f, 0.9f}) {
          const vec3 d = direction(static_cast<float>(az), el);
          const vec3 c = court::rimCenter(n++ % 12);
          const vec3 aim = c + perpendicular(d, static_cast<float>(az) + el * 3) * offset * grown;
          const Shot shot = aimedAt(aim, d, speed);
          if (rimDepth(shot.start, shot.start) > -0.01f) continue;  // would start in the rim
          shots.push_back({shot, offset});
        }
      }
    }
  }
  return shots;
}

TEST(Tunnelling, NoShotPassesThroughTheRim) {
  const auto shots = rimFan({8, 10, 12, 14, 16});
  ASSERT_GT(shots.size(), 800u);
  int passed = 0;
  int missed = 0;
  for (const FanShot& s : shots) {
    const Outcome o = fire(court::rim(), s.shot, true, rimDepth);
    if (o.depth > kAllowedDepth) ++passed;
    if (s.offset <= 0.5f && !o.contacted) ++missed;
  }
  EXPECT_EQ(passed, 0) << "of " << shots.size() << " shots";
  EXPECT_EQ(missed, 0) << "aimed shots without a rim contact";
}

TEST(Tunnelling, TheCheckSeesPassThroughsWithoutImpactSplitting) {
  // The same fan with plain discrete steps: the rim check must catch the tunnelling.
  int passed = 0;
  for (const FanShot& s : rimFan({12})) {
    if (fire(court::rim(), s.shot, false, rimDepth).depth > kAllowedDepth) ++passed;
  }
  EXPECT_GT(passed, 20);
}

TEST(Tunnelling, BoardStopsEveryShotAndKeepsItsRestitution) {
  const float e = court::kBallRestitution * 1.0f;
  int shots = 0;
  for (float speed : {8.0f, 10.0f, 12.0f, 14.0f, 16.0f}) {
    for (float incidence : {0.0f, 20.0f, 40.0f, 60.0f, 70.0f}) {
      for (int turn = 0; turn < 360; turn += 45) {
        // Towards +z into the face at z = -0.025, tilted by `incidence` around a turning axis.
        const float inc = incidence * std::numbers::pi_v<float> / 180.0f;
        const vec3 side = perpendicular(vec3(0, 0, 1), static_cast<float>(turn));
        const vec3 d = glm::normalize(vec3(0, 0, 1) * std::cos(inc) + side * std::sin(inc));
        const vec3 aim(0.3f * side.x, 0.2f * side.y, -court::kBoardHalf.z - court::kBallRadius);
        const Outcome o = fire(court::board(), aimedAt(aim, d, speed, 0.5f), true, boardDepth);
        SCOPED_TRACE(testing::Message()
                     << "speed " << speed << " incidence " << incidence << " turn " << turn);
        ++shots;
        ASSERT_TRUE(o.contacted);
        EXPECT_LE(o.depth, kAllowedDepth);
        EXPECT_NEAR(o.normalOut, e * o.normalIn, 0.1f * e * o.normalIn);
      }
    }
  }
  EXPECT_EQ(shots, 200);
}

TEST(Tunnelling, RimSphereBouncesKeepTheirRestitution) {
  // One rim sphere alone, so each shot has exactly one bounce to compare with e·v.
  BodyDesc sphere;
  Shape s;
  s.radius = court::kTube;
  sphere.shapes.push_back(s);
  const float grown = court::kTube + court::kBallRadius;
  const float e = court::kBallRestitution;
  for (float speed : {8.0f, 12.0f, 16.0f}) {
    for (float offset : {0.0f, 0.3f, 0.6f}) {
      for (int az = 0; az < 360; az += 60) {
        const vec3 d = direction(static_cast<float>(az), -20.0f);
        const vec3 aim = perpendicular(d, static_cast<float>(az)) * offset * grown;
        const Outcome o =
            fire(sphere, aimedAt(aim, d, speed), true, [grown](const vec3& a, const vec3& b) {
              return grown - segmentPointDistance(a, b, vec3(0.0f));
            });
        SCOPED_TRACE(testing::Message()
                     << "speed " << speed << " offset " << offset << " az " << az);
        ASSERT_TRUE(o.contacted);
        EXPECT_LE(o.depth, kAllowedDepth);
        EXPECT_NEAR(o.normalOut, e * o.normalIn, 0.1f * e * o.normalIn);
      }
    }
  }
}

}  // namespace
