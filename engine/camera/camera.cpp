/*
 * Converts between screen pixels, world points and rays, and builds the matrices for rendering.
 * Both directions and the projection take their angle of view from tanHalfHeight, so picking
 * agrees with the picture as long as projection() is given the screen's own aspect.
 */
#include "engine/camera/camera.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

vec2 Camera::screenSize() const { return app().screenSize(); }

float Camera::tanHalfHeight(float aspect) const {
  const float reference = std::tan(glm::radians(fieldOfView) * 0.5f);
  // At 60 degrees the reference tangent is about 0.577. An aspect of 0.45 raises it to 0.577 *
  // 0.5625 / 0.45, about 0.722, and the half width 0.722 * 0.45 stays at 0.325, as on the
  // reference screen.
  return aspect > 0 && aspect < kReferenceAspect ? reference * kReferenceAspect / aspect
                                                 : reference;
}

vec3 Camera::screenToWorldPoint(vec2 screen, float depth) const {
  const vec2 size = screenSize();
  const float aspect = size.x / size.y;
  const float tanHalf = tanHalfHeight(aspect);
  const float ndcX = screen.x / size.x * 2.0f - 1.0f;
  const float ndcY = screen.y / size.y * 2.0f - 1.0f;
  // `depth` is measured along the forward axis, so points of equal depth lie on a plane, not on a
  // sphere around the camera.
  const vec3 local{ndcX * tanHalf * aspect * depth, ndcY * tanHalf * depth, depth};
  return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(vec2 screen) const {
  const vec3 origin = screenToWorldPoint(screen, nearClip);
  const vec3 far = screenToWorldPoint(screen, nearClip + 1.0f);
  return {origin, glm::normalize(far - origin)};
}

vec3 Camera::worldToScreenPoint(const vec3& world) const {
  const vec2 size = screenSize();
  const vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float aspect = size.x / size.y;
  const float tanHalf = tanHalfHeight(aspect);
  // A point level with the camera has no projection; this avoids dividing by almost zero.
  if (std::abs(local.z) < 1e-6f) return {0, 0, local.z};
  const float ndcX = local.x / (local.z * tanHalf * aspect);
  const float ndcY = local.y / (local.z * tanHalf);
  // Behind the camera z is negative and x and y come out mirrored, so check z before using them.
  return {(ndcX + 1.0f) * 0.5f * size.x, (ndcY + 1.0f) * 0.5f * size.y, local.z};
}

glm::mat4 Camera::view() const {
  const glm::mat4 rot = glm::mat4_cast(glm::inverse(transform().rotation()));
  glm::mat4 m = rot;
  const vec3 p = transform().position();
  // GLM takes the values column by column: the last four are the translation, applied before the
  // rotation.
  m = rot * glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -p.x, -p.y, -p.z, 1);
  return m;
}

glm::mat4 Camera::projection(float aspect) const {
  // Camera space looks along +z; a left-handed perspective maps it to GL clip space.
  const float f = 1.0f / tanHalfHeight(aspect);
  glm::mat4 p(0.0f);
  p[0][0] = f / aspect;
  p[1][1] = f;
  // With the two terms below, depth nearClip maps to -1 and farClip to 1 after the division by w,
  // which is the camera-space z.
  p[2][2] = (farClip + nearClip) / (farClip - nearClip);
  p[2][3] = 1.0f;
  p[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
  return p;
}

Camera* mainCamera(const App& app) {
  Camera* found = nullptr;
  app.forEachObject([&](GameObject& o) {
    // Once a camera is found the remaining objects are passed over, so the first one visited wins.
    if (found || !o.activeInHierarchy()) return;
    if (auto* cam = o.getComponent<Camera>(); cam && cam->isMain) found = cam;
  });
  return found;
}

}  // namespace engine
