/*
 * Checks the engine's angle and rotation helpers, which work in degrees, by the effect of a
 * rotation and not by its exact components.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

namespace {

TEST(MathTest, EulerRoundTripsAndFollowsTheAxisOrder) {
  const engine::vec3 cases[] = {
      {0, 0, 0}, {10, 20, 30}, {45, 270, 0}, {300, 10, 100}, {0, 180, 90}};
  for (const auto& e : cases) {
    const engine::quat q = engine::fromEuler(e);
    const engine::quat back = engine::fromEuler(engine::toEuler(q));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    // Comparing rotations also allows toEuler to return a different triple for the same pose.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw 90 turns forward into right; pitch 90 turns forward down.
  const engine::vec3 f1 = engine::fromEuler({0, 90, 0}) * engine::kForward;
  EXPECT_NEAR(f1.x, 1.0f, 1e-6f);
  const engine::vec3 f2 = engine::fromEuler({90, 0, 0}) * engine::kForward;
  EXPECT_NEAR(f2.y, -1.0f, 1e-6f);
}

TEST(MathTest, AngleLerpTakesTheShortWay) {
  // From 350 to 10 is +20, so half way is 360, which is not wrapped to 0. The reverse is -20,
  // giving 10 - 10 = 0.
  EXPECT_NEAR(engine::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(engine::lerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(engine::deltaAngle(0, 350), -10.0f, 1e-4f);
  EXPECT_NEAR(engine::lerp(0.0f, 10.0f, 2.0f), 10.0f, 0) << "clamped";
}

TEST(MathTest, LookRotationPointsForwardAtTheTarget) {
  const engine::vec3 dir = glm::normalize(engine::vec3(1, -1, 2));
  const engine::quat q = engine::lookRotation(dir);
  const engine::vec3 f = q * engine::kForward;
  EXPECT_NEAR(glm::dot(f, dir), 1.0f, 1e-5f);
  EXPECT_NEAR((q * engine::kRight).y, 0.0f, 1e-5f) << "no roll";
}

}  // namespace
