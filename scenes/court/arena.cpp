#include "scenes/court/arena.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "scenes/court/looks.h"
#include "scenes/game_tuning.h"

namespace scenes::court {

namespace tuning = scenes::game_tuning;
using engine::MeshKind;
using engine::vec3;
using engine::vec4;

namespace {

// The stands: tiers of seats rising away from the court, each carrying a row of spectators.
// Everything is built of a few meshes at one size each (a unit box scaled, a crowd row of one
// length), so the whole arena costs a handful of instanced draws.
constexpr int kTiers = 10;
constexpr float kTierDepth = 0.8f;
constexpr float kTierRise = 0.45f;
constexpr float kFirstTier = 1.1f;  ///< height of the first row's seats, over the boards
constexpr float kSegment = 8;       ///< length of one crowd row and of one tier's block
constexpr float kBackStandZ = tuning::kBaselineZ + 7;
constexpr float kSideStandX = 10.6f;
constexpr float kRoof = 15;

constexpr std::array<vec4, 4> kCrowdTones{{
    {0.2f, 0.17f, 0.2f, 1},
    {0.15f, 0.18f, 0.26f, 1},
    {0.26f, 0.16f, 0.13f, 1},
    {0.17f, 0.2f, 0.18f, 1},
}};

/// A box of `size` made from the one unit box every block of the arena shares.
engine::GameObject& block(engine::Scene& scene, engine::GameObject& parent, const char* name,
                          vec3 centre, vec3 size, vec4 color, vec3 glow = vec3(0)) {
  engine::GameObject& o = scene.create(name, &parent);
  o.transform().setLocalPosition(centre);
  o.transform().setLocalScale(size);
  addMesh(o, MeshKind::Box, vec3(1), color).material->emission = glow;
  return o;
}

/// One stand `length` metres long, in its own space: x along the court's edge, z away from it,
/// the front of its boards at z = 0.
void buildStand(engine::Scene& scene, engine::GameObject& stand, float length) {
  // Advertising boards along the front, lit from inside.
  const std::array<vec3, 3> boards{{{1, 0.45f, 0.1f}, {0.1f, 0.45f, 1}, {0.95f, 0.95f, 0.95f}}};
  const int panels = static_cast<int>(length / 4);
  for (int i = 0; i < panels; ++i) {
    const vec3 glow = boards[static_cast<std::size_t>(i) % boards.size()];
    const float x = -length * 0.5f + (static_cast<float>(i) + 0.5f) * 4;
    block(scene, stand, "adBoard", {x, 0.45f, 0.05f}, {3.9f, 0.9f, 0.1f}, vec4(glow * 0.3f, 1),
          glow * 0.75f);
  }
  const int segments = static_cast<int>(length / kSegment);
  for (int tier = 0; tier < kTiers; ++tier) {
    const float seat = kFirstTier + kTierRise * static_cast<float>(tier);
    const float z = 0.3f + kTierDepth * (static_cast<float>(tier) + 0.5f);
    // Rows start at different places, so the spectators of one row never repeat those below.
    const float shift = static_cast<float>((tier * 3) % 8) - 4;
    const vec4 seats = tier % 2 == 0 ? vec4(0.12f, 0.2f, 0.42f, 1) : vec4(0.1f, 0.17f, 0.36f, 1);
    for (int s = 0; s < segments; ++s) {
      const float x = -length * 0.5f + (static_cast<float>(s) + 0.5f) * kSegment;
      block(scene, stand, "tier", {x, seat - 0.4f, z}, {kSegment, 0.8f, kTierDepth}, seats);
      const float at = x + (s == 0 ? 0.0f : shift * 0.1f);
      engine::GameObject& row = scene.create("crowd", &stand);
      row.transform().setLocalPosition({at, seat, z + 0.1f});
      const auto tone = static_cast<std::size_t>(tier * 7 + s * 3) % kCrowdTones.size();
      addMesh(row, MeshKind::Crowd, {kSegment, 0.95f, 0}, kCrowdTones[tone]);
    }
  }
  // The wall over the last row, up to the roof.
  const float top = kFirstTier + kTierRise * kTiers;
  engine::GameObject& wall = scene.create("upperWall", &stand);
  wall.transform().setLocalPosition({0, (top + kRoof) * 0.5f - 0.4f, kTierDepth * kTiers + 0.4f});
  wall.transform().setLocalEulerAngles({-90, 0, 0});
  addMesh(wall, MeshKind::Plane, {length, 0, kRoof - top + 0.8f}, {0.17f, 0.18f, 0.25f, 1});
}

/// Championship banners hung on the back stand's upper wall, a white band across each; none
/// hangs where the board is seen against the wall from straight out in front.
void buildBanners(engine::Scene& scene, engine::GameObject& stand) {
  const std::array<vec4, 3> colors{
      {{0.75f, 0.12f, 0.1f, 1}, {0.1f, 0.25f, 0.7f, 1}, {0.95f, 0.6f, 0.1f, 1}}};
  const float z = kTierDepth * kTiers + 0.3f;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    for (const float side : {-1.0f, 1.0f}) {
      const float x = side * (5.2f + 3.2f * static_cast<float>(i));
      const vec3 glow = vec3(colors[i]) * 0.35f;
      block(scene, stand, "banner", {x, 10.4f, z}, {1.4f, 2.8f, 0.05f}, colors[i], glow);
      block(scene, stand, "bannerBand", {x, 10.0f, z - 0.04f}, {1.4f, 0.3f, 0.05f},
            {0.95f, 0.95f, 0.9f, 1}, vec3(0.4f));
    }
  }
}

/// Light rigs hung under the roof: a dark truss carrying a row of glowing lamps.
void buildLightRig(engine::Scene& scene, engine::GameObject& parent, float z, float y) {
  block(scene, parent, "truss", {0, y + 0.35f, z}, {16, 0.25f, 0.4f}, {0.12f, 0.12f, 0.14f, 1});
  for (int i = 0; i < 6; ++i) {
    const float x = -6.25f + 2.5f * static_cast<float>(i);
    block(scene, parent, "lamp", {x, y, z}, {0.9f, 0.3f, 0.6f}, {1, 1, 1, 1},
          vec3(1.6f, 1.55f, 1.4f));
  }
}

void buildLights(engine::Scene& scene) {
  // Light from the roof: a steep key light, a warm surround and lamps over the court whose
  // pools fade out towards the stands.
  engine::GameObject& sun = scene.create("sun");
  sun.transform().setLocalEulerAngles({72, 20, 0});
  auto& key = sun.addComponent<engine::Light>();
  key.color = {1, 0.97f, 0.92f};
  key.intensity = 0.75f;

  auto& sky = scene.create("sky").addComponent<engine::Light>();
  sky.kind = engine::LightKind::Ambient;
  sky.color = {0.56f, 0.55f, 0.6f};

  struct Lamp {
    const char* name;
    vec3 at;
    float intensity;
    float range;
  };
  const Lamp lamps[] = {
      {"hoopLamp", {0, 9, -1}, 1.5f, 17},
      {"courtLamp", {0, 9, -8}, 1.2f, 16},
      {"standLamp", {0, 10, kBackStandZ + 4}, 1.4f, 15},
  };
  for (const Lamp& lamp : lamps) {
    engine::GameObject& o = scene.create(lamp.name);
    o.transform().setLocalPosition(lamp.at);
    auto& point = o.addComponent<engine::Light>();
    point.kind = engine::LightKind::Point;
    point.color = {1, 0.93f, 0.82f};
    point.intensity = lamp.intensity;
    point.range = lamp.range;
  }
}

}  // namespace

void buildArena(engine::Scene& scene) {
  engine::GameObject& back = scene.create("backStand");
  back.transform().setLocalPosition({0, 0, kBackStandZ});
  buildStand(scene, back, 40);
  buildBanners(scene, back);

  for (const float side : {-1.0f, 1.0f}) {
    engine::GameObject& stand = scene.create(side < 0 ? "leftStand" : "rightStand");
    stand.transform().setLocalPosition({side * kSideStandX, 0, kBackStandZ - 12});
    stand.transform().setLocalEulerAngles({0, side * 90, 0});
    buildStand(scene, stand, 24);
  }

  engine::GameObject& roof = scene.create("roof");
  roof.transform().setLocalPosition({0, kRoof, kBackStandZ - 12});
  addMesh(roof, MeshKind::Plane, {2 * kSideStandX + 2 * kTierDepth * kTiers, 0, 40},
          {0.1f, 0.11f, 0.15f, 1});
  // Over the back stand (the rig a shooter sees), over the basket and over the shooters.
  engine::GameObject& rigs = scene.create("lightRigs");
  rigs.transform().setLocalPosition({0, 11, 0});
  for (const float z : {kBackStandZ, -0.5f, -9.5f}) buildLightRig(scene, rigs, z, 0);

  buildLights(scene);
}

}  // namespace scenes::court
