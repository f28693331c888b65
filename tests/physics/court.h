#pragma once

#include <cmath>
#include <numbers>

#include "engine/physics/simulation.h"

// Court pieces at the sizes the game uses, built straight on the simulation.
namespace court {

using engine::vec3;
using engine::physics::BodyDesc;
using engine::physics::Motion;
using engine::physics::Shape;

inline constexpr float kHoopScale = 0.22f;
inline constexpr float kTube = 0.042f * kHoopScale;  // about 0.0092 m
inline constexpr float kBallRadius = 0.12f;
inline constexpr float kBallRestitution = 0.8f;

/// Centre of rim sphere `i` of 12, in the hoop's scaled space.
inline vec3 rimCenter(int i) {
  const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6.0f;
  return vec3(0.088f + 1.046f * std::sin(a), 2.874f, 1.109f + 1.046f * std::cos(a)) * kHoopScale;
}

/// The ring of 12 rim spheres as one static compound at the origin.
inline BodyDesc rim() {
  BodyDesc d;
  for (int i = 0; i < 12; ++i) {
    Shape s;
    s.kind = Shape::Kind::Sphere;
    s.center = rimCenter(i);
    s.radius = kTube;
    d.shapes.push_back(s);
  }
  return d;
}

/// A 0.05 m thick board facing ±z, centred at the origin.
inline constexpr vec3 kBoardHalf{0.9f, 0.525f, 0.025f};
inline BodyDesc board() {
  BodyDesc d;
  Shape s;
  s.kind = Shape::Kind::Box;
  s.halfExtents = kBoardHalf;
  d.shapes.push_back(s);
  return d;
}

inline BodyDesc floorBox(float topY = 0.0f) {
  BodyDesc d;
  Shape s;
  s.kind = Shape::Kind::Box;
  s.halfExtents = vec3(15.0f, 0.5f, 15.0f);
  d.shapes.push_back(s);
  d.position = vec3(0, topY - 0.5f, 0);
  return d;
}

inline BodyDesc ball(const vec3& at, const vec3& velocity, bool fast = true) {
  BodyDesc d;
  Shape s;
  s.kind = Shape::Kind::Sphere;
  s.radius = kBallRadius;
  d.shapes.push_back(s);
  d.motion = Motion::Dynamic;
  d.restitution = kBallRestitution;
  d.tuning.mass = 0.6f;
  d.tuning.fastMoving = fast;
  d.position = at;
  d.velocity = velocity;
  return d;
}

}  // namespace court
