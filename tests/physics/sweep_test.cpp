/*
 * Checks the sweep functions against fractions worked out by hand. Each table row moves a point
 * along a displacement and states how much of it is used up at first contact, or nullopt for no
 * hit. A start that already touches the shape also expects nullopt, not zero.
 */
#include "engine/physics/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using engine::vec3;
using namespace engine::physics;

// The displacement d is the whole move, not a unit direction, so expected is a share of its
// length.
struct Case {
  const char* name;
  vec3 p;
  vec3 d;
  std::optional<float> expected;
};

// The presence check comes first so that both optionals can be dereferenced. Its failure leaves
// this helper alone, and the caller's loop goes on to the next case.
void expectFraction(const Case& c, std::optional<float> got) {
  SCOPED_TRACE(c.name);
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (got) {
    EXPECT_NEAR(*got, *c.expected, 1e-5f);
  }
}

TEST(Sweep, PointAgainstSphere) {
  const vec3 c(0, 0, 0);
  const float r = 1.0f;
  // Off centre at y = 0.6 the surface lies at z = -sqrt(1 - 0.36) = -0.8, so contact comes after
  // 1.2 of 4, or 0.3.
  const Case cases[] = {
      {"head on", {0, 0, -2}, {0, 0, 4}, 0.25f},
      {"off centre", {0, 0.6f, -2}, {0, 0, 4}, (2.0f - 0.8f) / 4.0f},
      {"passes beside", {0, 1.5f, -2}, {0, 0, 4}, std::nullopt},
      {"falls short", {0, 0, -3}, {0, 0, 1}, std::nullopt},
      {"moving away", {0, 0, -2}, {0, 0, -4}, std::nullopt},
      {"already touching", {0, 0, -0.9f}, {0, 0, 4}, std::nullopt},
  };
  for (const Case& k : cases) expectFraction(k, sweepPointSphere(k.p, k.d, c, r));
}

TEST(Sweep, PointAgainstRoundedBox) {
  const vec3 h(1, 1, 1);
  const float r = 0.5f;
  const float s3 = std::sqrt(3.0f);
  const float s2 = std::sqrt(2.0f);
  // A rounded corner is a sphere of radius r about (1, 1, 1), met on the diagonal at 1 + 0.5 /
  // sqrt(3) = 1.289 per axis. The near miss stands 0.45 out on two axes, and 0.45 * sqrt(2) = 0.64
  // exceeds r.
  const Case cases[] = {
      {"face", {0, 0, -3}, {0, 0, 3}, 0.5f},
      {"face at a slant", {0, 0.5f, -3}, {0, 0.5f, 3}, 0.5f},
      {"corner", {3, 3, 3}, {-3, -3, -3}, (3.0f - 1.0f - r / s3) / 3.0f},
      {"edge", {3, 3, 0}, {-3, -3, 0}, (3.0f - 1.0f - r / s2) / 3.0f},
      // Inside the square-grown box beside an edge, but outside the rounded one.
      {"misses the rounding", {1.45f, 1.45f, -3}, {0, 0, 6}, std::nullopt},
      {"starts in the corner gap", {1.45f, 1.45f, 1.45f}, {-1, -1, -1}, 0.45f - r / s3},
      {"starts touching", {0, 0, -1.2f}, {0, 0, 3}, std::nullopt},
      {"falls short", {0, 0, -3}, {0, 0, 1}, std::nullopt},
  };
  for (const Case& k : cases) expectFraction(k, sweepPointRoundedBox(k.p, k.d, h, r));
}

TEST(Sweep, PointAgainstCapsuleSideAndCaps) {
  const vec3 a(-1, 0, 0);
  const vec3 b(1, 0, 0);
  const Case cases[] = {
      {"side", {0, 0, -2}, {0, 0, 4}, (2.0f - 0.5f) / 4.0f},
      {"cap", {3, 0, 0}, {-4, 0, 0}, (3.0f - 1.5f) / 4.0f},
      {"along the axis outside", {0, 2, -2}, {0, 0, 4}, std::nullopt},
  };
  for (const Case& k : cases) expectFraction(k, sweepPointCapsule(k.p, k.d, a, b, 0.5f));
}

TEST(Sweep, DistanceToBox) {
  const vec3 h(1, 2, 3);
  EXPECT_FLOAT_EQ(distanceToBox({0, 0, 0}, h), 0.0f);
  EXPECT_FLOAT_EQ(distanceToBox({0, 0, -4}, h), 1.0f);
  // The gaps are 4 - 1 = 3 and 6 - 2 = 4, giving a distance of 5.
  EXPECT_FLOAT_EQ(distanceToBox({4, 6, 0}, h), 5.0f);
}

}  // namespace
