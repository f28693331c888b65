#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

/// Procedural meshes the frontend knows how to build; sizes come from the renderer's `size`.
enum class MeshKind {
  Box,
  Sphere,
  Cylinder,
  Torus,
  Plane,
  Net,
  Ball,
  /// A half court of x by z metres with painted lines; the baseline is the +z edge and the
  /// basket stands over the middle of it, 1.575 m inside.
  Court,
  /// A wooden floor of x by z metres (facing up) without lines; its planks run along z on the
  /// same world grid as the court's, so the two floors meet without a seam.
  Parquet,
  /// Glass board of x by y by z metres with a white frame and the shooter's square in the
  /// lower middle; drawn as glass when its material is transparent.
  Backboard,
  /// An irregular piece of broken glass fitting an x by y by z box.
  Shard,
  /// A row of seated spectators in silhouette, x metres long, heads y metres over the seats,
  /// facing -z: only the faces they show the court are built.
  Crowd,
};

/// Number of ball skins the frontend paints (Material::skin 0 .. kBallSkinCount - 1).
inline constexpr int kBallSkinCount = 10;

/// Surface of a renderer: colour and named properties a tween may animate.
class Material : public Object {
 public:
  vec4 color{1, 1, 1, 1};
  float metallic = 0;
  float smoothness = 0.3f;
  /// Light the surface gives off by itself (added after lighting); black: none.
  vec3 emission{0, 0, 0};
  /// Transparent glass and similar: drawn blended after opaque meshes.
  bool transparent = false;
  /// Ball skin index (balls only).
  int skin = 0;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, vec4, std::less<>> colors;
};

/// A soft round shadow on the floor under the object: `size` metres across in x and z, at
/// `opacity` in its middle, fading out to its rim. For what stays put; balls cast their own.
class BlobShadow : public Component {
 public:
  vec2 size{1, 1};
  float opacity = 0.5f;
};

/// Draws a procedural mesh at the object's transform.
class MeshRenderer : public Component {
 public:
  MeshKind mesh = MeshKind::Box;
  /// Box, backboard, shard: edge lengths; sphere and ball: diameter in x; cylinder: diameter x,
  /// height y (upright); torus: ring radius x, tube radius y (lying in the x-z plane); plane and
  /// court: x by z (facing up); net: top diameter x, height y (hanging down from the object),
  /// bottom diameter z.
  vec3 size{1, 1, 1};
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bool visible = true;
};

/// A flat coloured sprite (2D decoration in the 3D scene), facing along the object's -z.
class SpriteRenderer : public Component {
 public:
  vec4 color{1, 1, 1, 1};
  vec2 size{1, 1};
};

enum class LightKind { Directional, Point, Ambient };

/// A light of the 3D scene. Directional: shines along the object's +z; point: from the
/// object's position up to `range` metres; ambient: the sky half of the surrounding light
/// (the ground half is a darker copy). Without lights the frontend uses a default sun and sky.
class Light : public Component {
 public:
  LightKind kind = LightKind::Directional;
  vec3 color{1, 1, 1};
  float intensity = 1;
  float range = 10;
};

/// Particle looks the frontend draws, by ParticleSystem::effect. Unknown names draw sparks.
namespace effects {
inline constexpr std::string_view kStars = "stars";        ///< star burst of a basket
inline constexpr std::string_view kBigHit = "bighit";      ///< ring and sparks of a big score
inline constexpr std::string_view kFire = "fire";          ///< flames trailing the bonus ball
inline constexpr std::string_view kGlass = "glass";        ///< glints of a shattering board
inline constexpr std::string_view kConfetti = "confetti";  ///< an unlocked skin
inline constexpr std::string_view kSparks = "sparks";
}  // namespace effects

/// Pictures the frontend draws for Image::sprite, each tinted by the image colour.
/// Unknown names draw a plain rectangle.
namespace sprites {
inline constexpr std::string_view kRounded = "rounded";  ///< rounded panel or button
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kRing = "ring";
inline constexpr std::string_view kStar = "star";
inline constexpr std::string_view kHeart = "heart";
inline constexpr std::string_view kArrowLeft = "arrowLeft";
inline constexpr std::string_view kArrowRight = "arrowRight";
inline constexpr std::string_view kLock = "lock";
inline constexpr std::string_view kClose = "close";
inline constexpr std::string_view kPlay = "play";
inline constexpr std::string_view kGlow = "glow";  ///< soft radial glow
inline constexpr std::string_view kBall = "ball";  ///< basketball icon
}  // namespace sprites

}  // namespace engine
