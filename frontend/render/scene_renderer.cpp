/*
 * Draws the 3D scene of an App into the bound framebuffer with instanced OpenGL calls. One
 * render() walks the game objects first for body poses, then for components, which become
 * per-frame lists of opaque, shadow and transparent items; particle systems feed a simulator that
 * lives across frames. The lights found go into a uniform block, and the lists are sorted, batched
 * by mesh and drawn: opaque, background, shadows, transparent, particles. Meshes and the program
 * variants with point lights are built on first need and kept. init() must succeed before the
 * first render().
 */
#include "frontend/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <utility>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_input.h"
#include "frontend/mesh/mesh_builder.h"
#include "frontend/render/ball_skins.h"
#include "frontend/render/scene_shaders.h"

namespace frontend {

using engine::vec3;
using engine::vec4;

namespace {

constexpr std::size_t kMeshCacheCapacity = 512;

constexpr GLuint kFrameBinding = 0;
constexpr GLuint kSkinBinding = 1;

// std140 mirrors of the lit programs' uniform blocks: only vec4 and mat4 members, so the C++
// layout matches without padding rules.
struct FrameBlock {
  glm::mat4 viewProjection;
  vec4 cameraPosition;
  vec4 sunDirection;
  vec4 sunColor;
  vec4 skyColor;
  vec4 groundColor;
  // The w component holds the light's range. The number of lights in use is not in the block;
  // drawItems picks a program variant by it instead.
  vec4 pointPosition[SceneRenderer::kMaxPointLights];
  vec4 pointColor[SceneRenderer::kMaxPointLights];
};

// Each colour's spare fourth component is used: base.w carries metallic and seam.w the pattern
// number.
struct SkinBlock {
  vec4 base[engine::kBallSkinCount];
  vec4 seam[engine::kBallSkinCount];
};

struct ParticleInstance {
  vec4 centerSize;
  vec4 color;
  float shape;
};

}  // namespace

// What one render() gathers, discarded at its end. The colours and direction below stand when the
// scene has no directional or ambient light; floorY means something only once haveFloor is set.
struct SceneRenderer::Frame {
  std::vector<DrawItem> opaque;
  std::vector<DrawItem> transparent;
  std::vector<DrawItem> shadows;
  vec3 sunDirection{-0.3f, -1.0f, 0.5f};
  vec3 sunColor{1.0f, 0.97f, 0.9f};
  vec3 sky{0.42f, 0.46f, 0.55f};
  vec3 ground{0.22f, 0.2f, 0.19f};
  int pointCount = 0;
  vec4 pointPosition[kMaxPointLights];
  vec3 pointColor[kMaxPointLights];
  bool haveSun = false;
  bool haveAmbient = false;
  std::vector<std::pair<vec3, float>> balls;  // position, diameter
  struct Blob {
    vec3 at;
    engine::vec2 size;
    float opacity;
  };
  std::vector<Blob> blobs;
  float floorY = 0;
  bool haveFloor = false;
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

// A failed build is remembered in the entry, so litProgram does not compile and log the same
// broken source again on each draw.
bool SceneRenderer::buildLit(LitProgram& lit, int style, int pointLights, std::string& error) {
  const std::string head = shaders::litPrologue(static_cast<Style>(style), pointLights);
  lit.program = gl::Program::build("lit style " + std::to_string(style),
                                   head + shaders::kLitCommon + shaders::kLitVertex,
                                   head + shaders::kLitCommon + shaders::kLitFragment, error);
  if (!lit.program) {
    lit.failed = true;
    return false;
  }
  lit.size = lit.program.uniform("uSize");
  // Blocks an optimising compiler dropped (the blob program reads none) report no index.
  const GLuint frameIndex = glGetUniformBlockIndex(lit.program.id(), "Frame");
  if (frameIndex != GL_INVALID_INDEX)
    glUniformBlockBinding(lit.program.id(), frameIndex, kFrameBinding);
  const GLuint skinIndex = glGetUniformBlockIndex(lit.program.id(), "Skins");
  if (skinIndex != GL_INVALID_INDEX)
    glUniformBlockBinding(lit.program.id(), skinIndex, kSkinBinding);
  return true;
}

// Returns null when the variant cannot be built; drawItems then skips that batch and the rest of
// the frame still draws.
const SceneRenderer::LitProgram* SceneRenderer::litProgram(Style style, int pointLights) {
  LitProgram& lit = lit_[static_cast<int>(style)][std::clamp(pointLights, 0, kMaxPointLights)];
  if (!lit.program && !lit.failed) {
    std::string error;
    if (!buildLit(lit, static_cast<int>(style), pointLights, error)) engine::log::error(error);
  }
  return lit.program ? &lit : nullptr;
}

bool SceneRenderer::init(std::string& error) {
  // Every style without point lights now, so a broken source fails at start-up; the variants
  // with lights follow when a scene has them.
  for (int style = 0; style < kStyles; ++style) {
    if (!buildLit(lit_[style][0], style, 0, error)) return false;
  }
  background_ = gl::Program::build("background", shaders::kBackgroundVertex,
                                   shaders::kBackgroundFragment, error);
  if (!background_) return false;
  particle_ =
      gl::Program::build("particle", shaders::kParticleVertex, shaders::kParticleFragment, error);
  if (!particle_) return false;
  emptyVao_ = gl::makeVertexArray();
  instances_ = gl::makeBuffer();

  particleVao_ = gl::makeVertexArray();
  particleCorners_ = gl::makeBuffer();
  particleInstances_ = gl::makeBuffer();
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindVertexArray(particleVao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.id());
  const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(ParticleInstance, centerSize)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(ParticleInstance, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(ParticleInstance, shape)));
  // The corner attribute 0 keeps divisor 0 and advances per vertex, while a particle's own data
  // stays the same over its four corners.
  for (GLuint a = 1; a <= 3; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);

  SkinBlock skins;
  for (int i = 0; i < engine::kBallSkinCount; ++i) {
    const BallSkin& s = ballSkin(i);
    skins.base[i] = vec4(s.base, s.metallic);
    skins.seam[i] = vec4(s.seam, static_cast<float>(s.pattern));
  }
  skinBlock_ = gl::makeBuffer();
  glBindBuffer(GL_UNIFORM_BUFFER, skinBlock_.id());
  glBufferData(GL_UNIFORM_BUFFER, sizeof skins, &skins, GL_STATIC_DRAW);
  frameBlock_ = gl::makeBuffer();
  glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_.id());
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  return true;
}

// Draw items keep a pointer to the result until the frame is drawn, so inserting further meshes
// must not move entries already in the cache.
GpuMesh& SceneRenderer::mesh(const MeshKey& key) {
  if (GpuMesh* m = meshes_.find(key)) return *m;
  MeshData data;
  bool doubleSided = true;
  switch (key.own) {
    case MeshKey::Own::SpriteQuad:
    case MeshKey::Own::BlobQuad:
      data = buildQuad(engine::vec2(key.size));
      break;
    case MeshKey::Own::None:
      data = buildMesh(key.kind, key.size);
      doubleSided = isDoubleSided(key.kind);
      break;
  }
  return meshes_.insert(key, GpuMesh::upload(data, key.style(), doubleSided, key.size));
}

// Must run between the simulator's beginFrame and endFrame, since it hands over each live particle
// system it meets.
void SceneRenderer::collect(const engine::App& app, const engine::Camera& camera, Frame& f) {
  const vec3 camPos = camera.transform().position();
  const vec3 camForward = camera.transform().forward();
  // Distance along the view direction, not in a straight line; points behind the camera come out
  // negative.
  auto depthOf = [&](const vec3& p) { return glm::dot(p - camPos, camForward); };

  // Bodies are drawn between their last two physics steps (a 60 Hz picture falls between the
  // 50 Hz steps), and what hangs under them moves along: each one's correction takes its
  // stepped world pose to the drawn one.
  std::unordered_map<const engine::Transform*, glm::mat4> corrections;
  const float between = app.time().stepFraction();
  app.forEachObject([&](engine::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* body = o.getComponent<engine::Rigidbody>();
    if (!body || !body->alive()) return;
    vec3 position;
    engine::quat rotation;
    body->drawnPose(between, position, rotation);
    const engine::Transform& t = o.transform();
    // A body already at its drawn pose needs no entry, and with no entries at all worldOf skips
    // the walk up the parents.
    if (position == t.position() && rotation == t.rotation()) return;
    // Moves the stepped position to the origin, applies the turn between the two rotations, then
    // moves to the drawn position. With no turn, a body stepped to x = 2 but drawn at 1.9 takes a
    // child at x = 2.5 to 2.4. The correction has no scale, so the object's own scale survives.
    corrections[&t] = glm::translate(glm::mat4(1), position) *
                      glm::mat4_cast(rotation * glm::inverse(t.rotation())) *
                      glm::translate(glm::mat4(1), -t.position());
  });
  auto worldOf = [&](const engine::Transform& t) {
    if (!corrections.empty()) {
      // Starts at the object itself and stops at the nearest corrected ancestor. Corrections are
      // not chained, because each one already maps stepped world space to drawn world space.
      for (const engine::Transform* p = &t; p; p = p->parent()) {
        if (auto it = corrections.find(p); it != corrections.end())
          return glm::mat4(it->second * t.localToWorld());
      }
    }
    return glm::mat4(t.localToWorld());
  };

  app.forEachObject([&](engine::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
      if (!c->alive()) continue;
      engine::Component* component = c.get();
      if (auto* mr = dynamic_cast<engine::MeshRenderer*>(component)) {
        if (!mr->visible || !mr->material) continue;
        const engine::Material& mat = *mr->material;
        Instance inst{worldOf(o.transform()),
                      mat.color,
                      {static_cast<float>(mat.skin), mat.metallic, mat.smoothness, 0},
                      vec4(mat.emission, 0)};
        const vec3 pos = vec3(inst.model[3]);
        GpuMesh* m = &mesh({mr->mesh, MeshKey::Own::None, mr->size});
        // An alpha of 0.5 makes a mesh transparent even without the material's flag; from 0.999 up
        // it counts as opaque.
        const bool glass = mat.transparent || mat.color.w < 0.999f;
        (glass ? f.transparent : f.opaque).push_back({m, inst, depthOf(pos)});
        // Balls are only noted here. Their shadows wait until the walk is over, because the court
        // that gives the floor height may come after them.
        if (mr->mesh == engine::MeshKind::Ball)
          f.balls.emplace_back(pos, mr->size.x * o.transform().lossyScale().x);
        if (mr->mesh == engine::MeshKind::Court && !f.haveFloor) {
          f.floorY = pos.y;
          f.haveFloor = true;
        }
      } else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(component)) {
        // Keep the same kind for each sprite: mesh() ignores it for a quad, but the key compares
        // it, so another kind would upload the same quad twice.
        GpuMesh* m =
            &mesh({engine::MeshKind::Plane, MeshKey::Own::SpriteQuad, vec3(sprite->size, 0)});
        Instance inst{worldOf(o.transform()), sprite->color, vec4(0), vec4(0)};
        f.transparent.push_back({m, inst, depthOf(vec3(inst.model[3]))});
      } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(component)) {
        particles_.update({ps->instanceId(), ps->effect, vec3(worldOf(o.transform())[3]), ps->color,
                           ps->startedAt(), ps->emitting});
      } else if (auto* blob = dynamic_cast<engine::BlobShadow*>(component)) {
        const vec3 at = o.transform().position();
        f.blobs.push_back({{at.x, at.y + 0.004f, at.z}, blob->size, blob->opacity});
      } else if (auto* light = dynamic_cast<engine::Light*>(component)) {
        const vec3 color = light->color * light->intensity;
        // The first directional and the first ambient light met count; later ones are ignored, as
        // are point lights beyond kMaxPointLights.
        if (light->kind == engine::LightKind::Directional && !f.haveSun) {
          f.haveSun = true;
          f.sunDirection = o.transform().forward();
          f.sunColor = color;
        } else if (light->kind == engine::LightKind::Ambient && !f.haveAmbient) {
          f.haveAmbient = true;
          f.sky = color;
          f.ground = color * 0.45f;
        } else if (light->kind == engine::LightKind::Point && f.pointCount < kMaxPointLights) {
          f.pointPosition[f.pointCount] =
              vec4(o.transform().position(), std::max(0.01f, light->range));
          f.pointColor[f.pointCount] = color;
          ++f.pointCount;
        }
      }
    }
  });

  // Blob shadows tell the player how high a ball flies: under the lights overhead they lie
  // straight below it, widen and fade as it climbs.
  if (f.haveFloor) {
    for (const auto& [pos, diameter] : f.balls) {
      const float height = pos.y - f.floorY;
      if (height < -0.05f || height > 6.0f) continue;
      // A ball of diameter 0.24 whose centre is 3 above the floor gets a blob 0.24 * 2.2 = 0.528
      // wide at opacity 0.75 * 0.5 = 0.375. At a height of 6 the opacity reaches zero, hence the
      // cut-off above.
      const float d = diameter * (1.3f + height * 0.3f);
      const float opacity = 0.75f * std::clamp(1.0f - height / 6.0f, 0.0f, 1.0f);
      f.blobs.push_back({{pos.x, f.floorY + 0.004f, pos.z}, {d, d}, opacity});
    }
  }
  if (!f.blobs.empty()) {
    // The blobs share one unit quad scaled by their matrices, so sizes that change as a ball moves
    // do not fill the mesh cache, and the shadows draw in one batch.
    GpuMesh* blob = &mesh({engine::MeshKind::Plane, MeshKey::Own::BlobQuad, vec3(1, 1, 0)});
    for (const Frame::Blob& b : f.blobs) {
      glm::mat4 model = glm::translate(glm::mat4(1), b.at);
      // Turns the quad's -z face up to +y and its y side along z. The scale that follows acts
      // before this turn, so b.size.y becomes the extent along z.
      model = glm::rotate(model, glm::radians(90.0f), vec3(1, 0, 0));
      model = glm::scale(model, vec3(b.size.x, b.size.y, 1));
      f.shadows.push_back(
          {blob, {model, vec4(0, 0, 0, b.opacity), vec4(0), vec4(0)}, depthOf(b.at)});
    }
  }
}

// Must run before drawItems, which relies on the point light count and the buffer bindings set
// here.
void SceneRenderer::uploadFrame(Frame& f, const glm::mat4& viewProjection,
                                const engine::Camera& camera) {
  FrameBlock block{};
  block.viewProjection = viewProjection;
  block.cameraPosition = vec4(camera.transform().position(), 1);
  block.sunDirection = vec4(glm::normalize(f.sunDirection), 0);
  block.sunColor = vec4(f.sunColor, 1);
  block.skyColor = vec4(f.sky, 1);
  block.groundColor = vec4(f.ground, 1);
  for (int i = 0; i < f.pointCount; ++i) {
    block.pointPosition[i] = f.pointPosition[i];
    block.pointColor[i] = vec4(f.pointColor[i], 1);
  }
  pointLights_ = f.pointCount;
  glBindBuffer(GL_UNIFORM_BUFFER, frameBlock_.id());
  glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof block, &block);
  glBindBuffer(GL_UNIFORM_BUFFER, 0);
  glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameBlock_.id());
  glBindBufferBase(GL_UNIFORM_BUFFER, kSkinBinding, skinBlock_.id());
}

void SceneRenderer::drawBackground(const engine::Camera& camera) {
  const vec3 bg = vec3(camera.background);
  background_.use();
  // The top is a lightened background capped at white, the bottom a darker one: a channel of 0.5
  // gives 0.74 and 0.325, while 0.8 would give 1.16 at the top and is cut to 1.
  glUniform3fv(background_.uniform("uTop"), 1,
               glm::value_ptr(glm::min(bg * 1.4f + 0.04f, vec3(1))));
  glUniform3fv(background_.uniform("uBottom"), 1, glm::value_ptr(bg * 0.65f));
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // This vertex array has no attributes, as the three vertices take no buffer data, but core
  // profile GL does not draw without one bound.
  glBindVertexArray(emptyVao_.id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

// Reorders the items in place, uploads their instances in that order and issues one instanced draw
// per run of neighbours that share a mesh.
void SceneRenderer::drawItems(std::vector<DrawItem>& items, bool transparent) {
  if (items.empty()) return;
  if (transparent) {
    // Farthest first, as blending needs. Another mesh in between breaks a run: depths 9, 7 and 5
    // of meshes A, B and A cost three draws. Items of equal depth stay in collection order.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
  } else {
    // One batch per mesh, nearest batch first, so the depth test spares hidden pixels.
    std::unordered_map<const GpuMesh*, float> nearest;
    for (const DrawItem& item : items) {
      auto [it, added] = nearest.try_emplace(item.mesh, item.depth);
      if (!added) it->second = std::min(it->second, item.depth);
    }
    // With mesh A at depths 9 and 2 and mesh B at 5, A's batch goes first by its 2. Ties fall back
    // to the pointer; otherwise the items of two equally near meshes could mix and split into more
    // draws.
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
      const float da = nearest[a.mesh];
      const float db = nearest[b.mesh];
      return da != db ? da < db : a.mesh < b.mesh;
    });
  }
  upload_.clear();
  for (const DrawItem& item : items) upload_.push_back(item.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instances_.id());
  // Null data asks for fresh storage, so the driver need not wait for draws still reading the
  // earlier contents; the buffer is refilled up to three times a frame.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)),
                  upload_.data());

  std::size_t begin = 0;
  while (begin < items.size()) {
    std::size_t end = begin + 1;
    while (end < items.size() && items[end].mesh == items[begin].mesh) ++end;
    const GpuMesh& m = *items[begin].mesh;
    glBindVertexArray(m.vao.id());
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    // glDrawElementsInstanced starts at instance 0, so the attribute pointers move to the batch's
    // first instance instead: a batch beginning at item 5 starts 5 * sizeof(Instance) bytes in.
    // The pointers read from instances_, which must still be bound to GL_ARRAY_BUFFER.
    const std::size_t base = begin * sizeof(Instance);
    for (GLuint col = 0; col < 4; ++col) {
      glVertexAttribPointer(
          3 + col, 4, GL_FLOAT, GL_FALSE, stride,
          gl::bufferOffset(base + offsetof(Instance, model) + col * sizeof(vec4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::bufferOffset(base + offsetof(Instance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::bufferOffset(base + offsetof(Instance, params)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::bufferOffset(base + offsetof(Instance, emission)));
    const LitProgram* lit = litProgram(m.style, pointLights_);
    if (!lit) {
      // Steps past the batch; without this the loop would repeat it forever.
      begin = end;
      continue;
    }
    lit->program.use();
    glUniform3fv(lit->size, 1, glm::value_ptr(m.size));
    // Set both ways, as the previous batch or drawBackground may have left culling in either
    // state.
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    const auto count = static_cast<GLsizei>(end - begin);
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.triangles +=
        static_cast<std::size_t>(m.indexCount / 3) * static_cast<std::size_t>(count);
    stats_.instances += static_cast<std::size_t>(count);
    begin = end;
  }
}

void SceneRenderer::drawParticles(const glm::mat4& viewProjection, const engine::Camera& camera) {
  std::vector<ParticleInstance> additive;
  std::vector<ParticleInstance> blended;
  particles_.forEachParticle([&](const Particle& p) {
    if (p.age < 0) return;
    const ParticleInstance inst{vec4(p.position, p.size()),
                                vec4(vec3(p.color), p.color.w * p.fade()),
                                static_cast<float>(p.shape)};
    (p.additive ? additive : blended).push_back(inst);
  });
  stats_.particles = additive.size() + blended.size();
  if (stats_.particles == 0) return;
  particle_.use();
  glUniformMatrix4fv(particle_.uniform("uViewProjection"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  glUniform3fv(particle_.uniform("uCameraRight"), 1, glm::value_ptr(camera.transform().right()));
  glUniform3fv(particle_.uniform("uCameraUp"), 1, glm::value_ptr(camera.transform().up()));
  glBindVertexArray(particleVao_.id());
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // Additive particles go last so that blended ones cannot dim them. Neither list is sorted by
  // depth; for additive particles the order makes no difference to the sum.
  for (const auto* list : {&blended, &additive}) {
    if (list->empty()) continue;
    if (list == &additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->size() * sizeof(ParticleInstance)),
                 list->data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list->size()));
    ++stats_.drawCalls;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Depth writes must be back on by the next frame, because glClear leaves the depth buffer alone
  // while the mask is off.
  glDepthMask(GL_TRUE);
}

void SceneRenderer::render(const engine::App& app) {
  stats_ = {};
  engine::Camera* camera = engine::mainCamera(app);
  // Without a camera the frame is only cleared, the statistics stay zero and the particle
  // simulation does not advance.
  if (!camera) {
    glClearColor(0.05f, 0.06f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const engine::vec2 screen = app.screenSize();
  const glm::mat4 viewProjection = camera->projection(screen.x / screen.y) * camera->view();
  Frame frame;
  particles_.beginFrame(app.time().time());
  collect(app, *camera, frame);
  // Emitters that collect did not meet, such as those on inactive objects, are dropped here with
  // their particles.
  particles_.endFrame();

  // The engine's world is left-handed (x right, y up, z forward) and so is GL's clip space,
  // so meshes wound counter-clockwise about their outward normal show up clockwise on screen.
  glFrontFace(GL_CW);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);  // blending reads the framebuffer back: opaque meshes need none

  uploadFrame(frame, viewProjection, *camera);

  // Cleared rather than kept: a tiled GPU then has no picture to load back.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawItems(frame.opaque, false);
  drawBackground(*camera);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Has to follow drawBackground, which turns depth writes on again. Shadows and transparent items
  // are still tested against the opaque depth but write none, so they cannot cut holes in each
  // other.
  glDepthMask(GL_FALSE);
  drawItems(frame.shadows, true);
  drawItems(frame.transparent, true);
  glDepthMask(GL_TRUE);
  drawParticles(viewProjection, *camera);

  // Culling and the depth test are left off for the interface that FrameRenderer draws next;
  // blending stays on.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  // Trimming waits until here because the draw items point into the cache up to the last draw, so
  // a single frame may exceed the capacity.
  meshes_.trim(kMeshCacheCapacity);
  stats_.cachedMeshes = meshes_.size();
}

}  // namespace frontend
