#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

/// Procedural meshes the frontend knows how to build; sizes come from the renderer's `size`.
enum class MeshKind { Box, Sphere, Cylinder, Torus, Plane, Net, Ball };

/// Surface of a renderer: colour and named properties a tween may animate.
class Material : public Object {
 public:
  vec4 color{1, 1, 1, 1};
  float metallic = 0;
  float smoothness = 0.3f;
  /// Transparent glass and similar: drawn blended after opaque meshes.
  bool transparent = false;
  /// Ball skin index (balls only).
  int skin = 0;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, vec4, std::less<>> colors;
};

/// Draws a procedural mesh at the object's transform.
class MeshRenderer : public Component {
 public:
  MeshKind mesh = MeshKind::Box;
  /// Box: edge lengths; sphere and ball: diameter in x; cylinder: diameter x, height y;
  /// torus: ring radius x, tube radius y; plane: x by z.
  vec3 size{1, 1, 1};
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bool visible = true;
};

/// A flat coloured sprite (2D decoration in the 3D scene).
class SpriteRenderer : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  vec2 size{1, 1};
};

}  // namespace engine
