/*
 * Builds, decomposes and blends rotations, taking angles in degrees. toEuler reads its angles from
 * matrix cells that depend on the order used in fromEuler, so the two must change together.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace engine {

quat angleAxis(float degrees, const vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

quat fromEuler(const vec3& d) {
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

namespace {
float wrap360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  // Adding 360 to a tiny negative such as -1e-6 rounds to exactly 360 in float.
  return w >= 360.0f ? 0.0f : w;
}
}  // namespace

vec3 toEuler(const quat& qIn) {
  // Rotation matrix of qy*qx*qz: m[2][1] (row 1 of column 2 in glm's column-major) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    // At a pitch of 90 degrees yaw and roll turn about the same axis, so only their combination
    // can be recovered.
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

quat lookRotation(const vec3& forward, const vec3& up) {
  vec3 f = glm::normalize(forward);
  // Normalizing a zero vector gives NaN, which becomes the identity rotation here.
  if (!std::isfinite(f.x)) return quat(1, 0, 0, 0);
  vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(kForward, f);  // looking straight up or down
  // Still zero when forward lies along z as well, for instance with up also along z.
  if (glm::dot(r, r) < 1e-12f) r = kRight;
  r = glm::normalize(r);
  const vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
vec2 lerp(const vec2& a, const vec2& b, float t) { return a + (b - a) * clamp01(t); }
vec3 lerp(const vec3& a, const vec3& b, float t) { return a + (b - a) * clamp01(t); }
vec4 lerp(const vec4& a, const vec4& b, float t) { return a + (b - a) * clamp01(t); }
quat slerp(const quat& a, const quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

// From 350 to 10, fmod leaves -340 and the last correction makes it 20; lerpAngle halfway then
// returns 360, unwrapped.
float deltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

}  // namespace engine
