#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"

// The Bullet world behind engine::Physics, in engine terms only: bodies by id, one step at a
// time, contact enters collected during the step. It knows nothing of components, so it can be
// driven (and tested) on its own.
namespace engine::physics {

/// Number of a body in one simulation; ids are never reused, 0 is none.
using BodyId = std::uint32_t;

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

/// One collision shape of a body, in the body's frame with the object's scale already applied.
struct Shape {
  enum class Kind : std::uint8_t { Box, Sphere };
  Kind kind = Kind::Sphere;
  vec3 center{0, 0, 0};
  vec3 halfExtents{0.5f, 0.5f, 0.5f};  ///< boxes
  float radius = 0.5f;                 ///< spheres
};

/// What may change on a live body without rebuilding it.
struct Tuning {
  float mass = 1.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool useGravity = true;
  /// Solve time of impact against static shapes before each step (balls).
  bool fastMoving = false;
  /// Cap on the angular speed in rad/s, enforced after every solver call; 0: none.
  float maxAngularSpeed = 0.0f;
  bool operator==(const Tuning&) const = default;
};

struct BodyDesc {
  /// Several shapes make one compound body; none makes a body that moves but touches nothing.
  std::vector<Shape> shapes;
  Motion motion = Motion::Static;
  /// Touches without a response (a trigger); its contacts are reported as sensor contacts.
  bool sensor = false;
  /// A sensor that rides on another body: it takes that body's pose after every solver call.
  BodyId leader = 0;
  float restitution = 1.0f;
  float friction = 0.5f;
  float rollingFriction = 0.0f;
  Tuning tuning;
  vec3 position{0, 0, 0};
  quat rotation{1, 0, 0, 0};
  vec3 velocity{0, 0, 0};
  vec3 angularVelocity{0, 0, 0};
};

/// A pair of bodies that began to touch during the last step.
struct Contact {
  BodyId a = 0;
  BodyId b = 0;
  int shapeA = 0;  ///< index into a's shapes
  int shapeB = 0;
  bool sensor = false;  ///< either body is a sensor
  vec3 point{0, 0, 0};
  vec3 normal{0, 0, 0};  ///< unit, pointing from b towards a
  /// Velocities of a and b at the contact point before the solver call in which they touched.
  vec3 velocityA{0, 0, 0};
  vec3 velocityB{0, 0, 0};
};

/// Where a body is and how it moves, as the last step left it.
struct BodyState {
  vec3 position{0, 0, 0};
  quat rotation{1, 0, 0, 0};
  vec3 velocity{0, 0, 0};
  vec3 angularVelocity{0, 0, 0};
  /// False for a body that has fallen asleep (it does not move until something wakes it).
  bool awake = false;
};

/// A dynamic body the last step may have moved, and where it was when the step began.
struct Moved {
  BodyId body = 0;
  vec3 fromPosition{0, 0, 0};
  quat fromRotation{1, 0, 0, 0};
};

struct RayHit {
  BodyId body = 0;
  int shape = 0;
  vec3 point{0, 0, 0};
  vec3 normal{0, 0, 0};
  float distance = 0;
};

class Simulation {
 public:
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  /// Adds a body; it takes part from the next step on.
  BodyId add(const BodyDesc& desc);
  /// Rebuilds a body from a new description under the same id (pairs it touched stay touched,
  /// so no enter repeats). Unknown ids are ignored.
  void replace(BodyId id, const BodyDesc& desc);
  /// Removes a body; unknown ids are ignored.
  void remove(BodyId id);
  std::size_t bodyCount() const;

  void setGravity(const vec3& g);
  /// Applies changed tuning values to a live body.
  void tune(BodyId id, const Tuning& tuning);

  /// Teleports a body (and wakes it); velocities are kept.
  void setPose(BodyId id, const vec3& position, const quat& rotation);
  void setVelocity(BodyId id, const vec3& v);
  void setAngularVelocity(BodyId id, const vec3& w);
  /// Force and torque through the centre of mass, applied over the whole next step.
  void addForce(BodyId id, const vec3& force);
  void addTorque(BodyId id, const vec3& torque);
  /// Changes the angular velocity by the inverse inertia times `impulse`.
  void addAngularImpulse(BodyId id, const vec3& impulse);
  /// Pose, velocities and whether it is awake; a default state for an unknown id.
  BodyState state(BodyId id) const;

  /// Advances `dt` seconds, splitting the step at the time of impact of fast bodies on static
  /// shapes; afterwards enters() lists the pairs that began to touch.
  void step(float dt);
  /// Pairs that began to touch during the last step, in a deterministic order.
  const std::vector<Contact>& enters() const;
  /// Nearest non-sensor hit along `direction` (unit) within `maxDistance`.
  std::optional<RayHit> raycast(const vec3& origin, const vec3& direction, float maxDistance) const;
  /// Dynamic bodies that were awake at the start or the end of the last step, by increasing id:
  /// the only ones whose pose or velocities the step may have changed.
  const std::vector<Moved>& moved() const;
  /// Solver calls made by the last step: one, more when an impact split it, none when nothing
  /// moved.
  int lastStepCalls() const;
  /// Called after every solver call of a step (diagnostics: the motion between two calls is a
  /// straight line).
  void setSolverCallHook(std::function<void()> hook);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
