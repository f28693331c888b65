#include "engine/physics/sweep.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

std::optional<float> earlier(std::optional<float> a, std::optional<float> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// Entry fraction of p + t·d into the slab box |x_i| <= e_i, or none. A start inside gives 0.
std::optional<float> enterBox(const vec3& p, const vec3& d, const vec3& e) {
  float lo = 0.0f;
  float hi = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(p[i]) > e[i]) return std::nullopt;
      continue;
    }
    float t0 = (-e[i] - p[i]) / d[i];
    float t1 = (e[i] - p[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return std::nullopt;
  }
  return lo;
}

}  // namespace

std::optional<float> sweepPointSphere(const vec3& p, const vec3& d, const vec3& c, float r) {
  const vec3 m = p - c;
  const float outside = glm::dot(m, m) - r * r;
  const float approach = glm::dot(m, d);
  if (outside <= 0.0f || approach >= 0.0f) return std::nullopt;
  const float dd = glm::dot(d, d);
  const float disc = approach * approach - dd * outside;
  if (disc < 0.0f) return std::nullopt;
  const float t = (-approach - std::sqrt(disc)) / dd;
  if (t > 1.0f) return std::nullopt;
  return std::max(t, 0.0f);
}

std::optional<float> sweepPointCapsule(const vec3& p, const vec3& d, const vec3& a, const vec3& b,
                                       float r) {
  // The cylinder part: solve in the plane across the axis, keep hits between the end caps.
  std::optional<float> side;
  const vec3 axis = b - a;
  const float aa = glm::dot(axis, axis);
  if (aa > 1e-12f) {
    const vec3 m = p - a;
    const vec3 mPerp = m - axis * (glm::dot(m, axis) / aa);
    const vec3 dPerp = d - axis * (glm::dot(d, axis) / aa);
    const float qa = glm::dot(dPerp, dPerp);
    const float qb = glm::dot(mPerp, dPerp);
    const float qc = glm::dot(mPerp, mPerp) - r * r;
    if (qc > 0.0f && qb < 0.0f && qa > 1e-12f) {
      const float disc = qb * qb - qa * qc;
      if (disc >= 0.0f) {
        const float t = (-qb - std::sqrt(disc)) / qa;
        const float s = glm::dot(m + d * t, axis);
        if (t <= 1.0f && s >= 0.0f && s <= aa) side = std::max(t, 0.0f);
      }
    }
  }
  return earlier(side, earlier(sweepPointSphere(p, d, a, r), sweepPointSphere(p, d, b, r)));
}

float distanceToBox(const vec3& p, const vec3& h) {
  const vec3 outside = glm::max(glm::abs(p) - h, vec3(0.0f));
  return glm::length(outside);
}

std::optional<float> sweepPointRoundedBox(const vec3& p, const vec3& d, const vec3& h, float r) {
  if (distanceToBox(p, h) < r) return std::nullopt;
  const std::optional<float> slab = enterBox(p, d, h + vec3(r));
  if (!slab) return std::nullopt;
  const vec3 q = p + d * *slab;
  int outsideAxes = 0;
  for (int i = 0; i < 3; ++i) outsideAxes += std::fabs(q[i]) > h[i] ? 1 : 0;
  // Entering through a face of the grown box is touching that face of the box.
  if (outsideAxes <= 1) return slab;
  // Otherwise the path enters near an edge or a corner, where the grown box is rounded: the
  // surface there is made of the edges' capsules (their end caps are the corners).
  std::optional<float> best;
  for (int axis = 0; axis < 3; ++axis) {
    const int j = (axis + 1) % 3;
    const int k = (axis + 2) % 3;
    for (float sj : {-1.0f, 1.0f}) {
      for (float sk : {-1.0f, 1.0f}) {
        vec3 a(0.0f);
        a[j] = sj * h[j];
        a[k] = sk * h[k];
        vec3 b = a;
        a[axis] = -h[axis];
        b[axis] = h[axis];
        best = earlier(best, sweepPointCapsule(p, d, a, b, r));
      }
    }
  }
  return best;
}

}  // namespace engine::physics
