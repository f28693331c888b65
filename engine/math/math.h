#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

/// World axes: x right, y up, z forward (the camera looks along +z).
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};

/// Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y): q = qy * qx * qz.
quat fromEuler(const vec3& degrees);
/// Inverse of fromEuler; each angle in [0, 360).
vec3 toEuler(const quat& q);
quat angleAxis(float degrees, const vec3& axis);
/// Rotation whose +z looks along `forward` with +y as close to `up` as possible.
quat lookRotation(const vec3& forward, const vec3& up = kUp);

/// Interpolation with t clamped to [0, 1].
float lerp(float a, float b, float t);
vec3 lerp(const vec3& a, const vec3& b, float t);
vec2 lerp(const vec2& a, const vec2& b, float t);
vec4 lerp(const vec4& a, const vec4& b, float t);
quat slerp(const quat& a, const quat& b, float t);
/// Angle interpolation in degrees that takes the shorter way across the 0/360 seam.
float lerpAngle(float a, float b, float t);
/// Signed shortest difference b - a in degrees, in [-180, 180].
float deltaAngle(float a, float b);
float clamp01(float v);

}  // namespace engine
