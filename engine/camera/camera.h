#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/ray.h"

namespace engine {

class App;

/// Perspective camera looking along its object's +z. Screen points are pixels of the app's
/// screen, origin bottom left.
class Camera : public Component {
 public:
  /// Vertical, degrees, on a screen of the reference aspect (9:16). A taller screen keeps the
  /// reference width in view and shows more above and below; a wider one shows more at the
  /// sides.
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  vec4 background{0.08f, 0.1f, 0.16f, 1};
  /// The camera the frontend renders and taps are cast from.
  bool isMain = true;

  Ray screenPointToRay(vec2 screen) const;
  /// The world point under `screen` at `depth` units along the camera's forward axis.
  vec3 screenToWorldPoint(vec2 screen, float depth) const;
  /// Screen pixels (x, y) and depth along forward (z) of a world point.
  vec3 worldToScreenPoint(const vec3& world) const;

  /// View matrix (world to camera space, camera space +z forward) and projection for the frontend.
  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;

  /// The aspect (width / height) the field of view is meant for.
  static constexpr float kReferenceAspect = 9.0f / 16.0f;

 private:
  vec2 screenSize() const;
  /// Tangent of half the vertical angle of view on a screen of `aspect`.
  float tanHalfHeight(float aspect) const;
};

/// The first live, active main camera of the loaded scenes, or null.
Camera* mainCamera(const App& app);

}  // namespace engine
