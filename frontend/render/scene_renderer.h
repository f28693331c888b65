#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "frontend/gl/gl_object.h"
#include "frontend/gl/shader.h"
#include "frontend/render/gpu_mesh.h"
#include "frontend/render/particles.h"
#include "frontend/util/lru_cache.h"

namespace engine {
class App;
class Camera;
}  // namespace engine

namespace frontend {

/// What the last frame cost, for the overlay, tests and benchmarks.
struct SceneStats {
  int drawCalls = 0;
  std::size_t triangles = 0;
  std::size_t instances = 0;
  std::size_t particles = 0;
  std::size_t cachedMeshes = 0;
};

/// Draws the 3D scene an app holds, from its main camera: lit opaque meshes (instanced per mesh
/// kind and size, nearest first), the background where they leave room, blob shadows, glass
/// back to front, then particles. Every frame is drawn whole: a GPU shades the scene's pixels
/// for less than copying a kept picture costs it, and the camera moves in most frames of play.
/// Bodies are drawn between their last two physics steps. Reads engine state only. Needs a current
/// GL 3.3 core context for its whole life.
class SceneRenderer {
 public:
  /// Point lights beyond this many are left out (the shaders' arrays hold this many).
  static constexpr int kMaxPointLights = 4;

  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the programs; false with `error` filled when the driver refuses them.
  bool init(std::string& error);
  /// Draws into the bound framebuffer's current viewport. Without a main camera it only
  /// clears to a dark background.
  void render(const engine::App& app);
  const SceneStats& stats() const { return stats_; }

 private:
  struct Instance {
    glm::mat4 model;
    engine::vec4 color;
    engine::vec4 params;  ///< skin, metallic, smoothness, unused
    engine::vec4 emission;
  };
  struct DrawItem {
    GpuMesh* mesh;
    Instance instance;
    float depth;
  };
  struct Frame;
  struct LitProgram {
    gl::Program program;
    GLint size = -1;
    bool failed = false;
  };
  static constexpr int kStyles = 9;

  GpuMesh& mesh(const MeshKey& key);
  void collect(const engine::App& app, const engine::Camera& camera, Frame& frame);
  void uploadFrame(Frame& frame, const glm::mat4& viewProjection, const engine::Camera& camera);
  /// The background gradient wherever the opaque meshes left the far plane: drawn after them
  /// with the depth test, so only the pixels it shows are shaded.
  void drawBackground(const engine::Camera& camera);
  void drawItems(std::vector<DrawItem>& items, bool transparent);
  void drawParticles(const glm::mat4& viewProjection, const engine::Camera& camera);

  /// The program for `style` with `pointLights` lights, built on first use; null (logged
  /// once) when the driver refuses it.
  const LitProgram* litProgram(Style style, int pointLights);
  static bool buildLit(LitProgram& lit, int style, int pointLights, std::string& error);

  LitProgram lit_[kStyles][kMaxPointLights + 1];  ///< by Style and point-light count
  int pointLights_ = 0;                           ///< of the frame being drawn
  gl::Buffer frameBlock_;
  gl::Buffer skinBlock_;
  gl::Program background_;
  gl::Program particle_;
  gl::VertexArray emptyVao_;
  gl::Buffer instances_;
  gl::VertexArray particleVao_;
  gl::Buffer particleCorners_;
  gl::Buffer particleInstances_;
  LruCache<MeshKey, GpuMesh, MeshKeyHash> meshes_;
  ParticleSimulator particles_;
  std::vector<Instance> upload_;
  SceneStats stats_;
};

}  // namespace frontend
