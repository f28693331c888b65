#pragma once

#include <optional>

#include "engine/math/math.h"

// Swept-sphere queries for the time-of-impact stepping of fast balls. A ball of radius r against
// a shape is a point against the shape grown by r, so each query moves a point from `p` to
// `p + d` and answers the fraction of that path at which it first touches the grown shape.
namespace engine::physics {

/// First fraction in [0, 1] at which the point p + t·d comes within `r` of `c`; none when the
/// path misses, moves away, or already starts within `r` (an existing contact is not an impact).
std::optional<float> sweepPointSphere(const vec3& p, const vec3& d, const vec3& c, float r);

/// First fraction in [0, 1] at which p + t·d comes within `r` of the box of half extents `h`
/// centred at the origin (box space); none when it misses or starts within `r`.
std::optional<float> sweepPointRoundedBox(const vec3& p, const vec3& d, const vec3& h, float r);

/// First fraction in [0, 1] at which p + t·d comes within `r` of the segment a-b; none when it
/// misses or starts within `r`.
std::optional<float> sweepPointCapsule(const vec3& p, const vec3& d, const vec3& a, const vec3& b,
                                       float r);

/// Distance from `p` to the box of half extents `h` at the origin; 0 inside.
float distanceToBox(const vec3& p, const vec3& h);

}  // namespace engine::physics
