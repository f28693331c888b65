#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "frontend/gl/gl_object.h"
#include "frontend/gl/shader.h"
#include "frontend/render/frame_target.h"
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

/// Draws the 3D scene an app holds, from its main camera: background, lit opaque meshes
/// (instanced per mesh kind and size), blob shadows, glass back to front, then particles.
/// Reads engine state only. Needs a current GL 3.3 core context for its whole life.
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
  /// Starts the next picture in `target` (a framebuffer of `viewport`'s size other than the
  /// one just drawn) ahead of time, while the picture just submitted is still being
  /// rasterized: the copy it would start with (the still layer if the last picture used one,
  /// else the background) is made now, and the next `render` into it skips the copy while
  /// what was copied is still what it needs.
  void prepareNext(GLuint target, const GLint (&viewport)[4]);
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
  /// What one opaque renderer drew, to tell the still ones from the moving.
  struct Drawn {
    GpuMesh* mesh;
    Instance instance;
    bool operator==(const Drawn& o) const;
  };
  /// The opaque renderers that have not moved since the last frame and the view they were
  /// drawn from: while both stay the same, their picture (with the background) is copied from
  /// `still_` instead of being shaded again, and only what moves is drawn over it.
  struct StillLayer {
    std::vector<std::pair<std::int32_t, Drawn>> items;  ///< by renderer, in drawing order
    std::vector<std::uint8_t> frameBlock;               ///< the uniforms they were lit with
    engine::vec4 background{0, 0, 0, 0};
    int width = 0;
    int height = 0;
    bool operator==(const StillLayer&) const = default;
  };
  /// What `backdrop_` holds: the gradient of this background colour at this size.
  struct Backdrop {
    engine::vec4 background{0, 0, 0, 0};
    int width = 0;
    int height = 0;
    bool operator==(const Backdrop&) const = default;
  };
  struct Frame;
  struct LitProgram {
    gl::Program program;
    GLint size = -1;
    bool failed = false;
  };
  static constexpr int kStyles = 8;

  GpuMesh& mesh(const MeshKey& key);
  void collect(const engine::App& app, const engine::Camera& camera, Frame& frame);
  void uploadFrame(Frame& frame, const glm::mat4& viewProjection, const engine::Camera& camera);
  /// The background gradient over the whole viewport, depth untouched.
  void drawBackground(const engine::Camera& camera);
  /// Copies `buffers` of `layer` into `target` at `viewport` and leaves `target` bound.
  static void copyLayer(const FrameTarget& layer, GLbitfield buffers, GLuint target,
                        const GLint (&viewport)[4]);
  static void bindTarget(GLuint target, const GLint (&viewport)[4]);
  /// Starts a picture in `target` at `viewport`: the background everywhere and depth cleared.
  /// The gradient is kept in `backdrop_`, so most frames copy it instead of shading it.
  void paintBackground(const engine::Camera& camera, GLuint target, const GLint (&viewport)[4]);
  void drawItems(std::vector<DrawItem>& items, bool transparent);
  /// Draws the opaque items and the background into the bound framebuffer, reusing the still
  /// layer where it can; `target` is the framebuffer bound and `viewport` its viewport.
  void drawOpaque(Frame& frame, const engine::Camera& camera, GLuint target,
                  const GLint (&viewport)[4]);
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
  std::vector<std::pair<std::int32_t, Drawn>> lastOpaque_;  ///< last frame's, by renderer
  std::vector<std::uint8_t> lastFrameBlock_;
  StillLayer stillKey_;  ///< what `still_` holds; empty: nothing
  FrameTarget still_;
  Backdrop backdropKey_;  ///< what `backdrop_` holds; zero size: nothing
  FrameTarget backdrop_;
  /// A framebuffer that already holds a copy, from `prepareNext`: of the still layer as it
  /// stands (`still`; dropped when the layer is redrawn) or else of the backdrop of `key`.
  struct Prepared {
    GLuint target = 0;
    GLint x = 0;
    GLint y = 0;
    Backdrop key;
    bool still = false;
    bool operator==(const Prepared&) const = default;
  };
  /// Whether `target` at `viewport` holds that copy; what was prepared is used up either way.
  bool takePrepared(GLuint target, const GLint (&viewport)[4], const Backdrop& key, bool still);
  Prepared prepared_;  ///< zero target: none
};

}  // namespace frontend
