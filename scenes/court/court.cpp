#include "scenes/court/court.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/float.h"
#include "game/floor.h"
#include "game/rotate_self.h"
#include "scenes/court/arena.h"
#include "scenes/court/looks.h"
#include "scenes/game_tuning.h"

namespace scenes::court {

namespace tuning = scenes::game_tuning;
using engine::MeshKind;
using engine::vec3;
using engine::vec4;

namespace {

constexpr vec3 kHalfCourt{15, 0, 14};
constexpr float kFloorSpan = 40;
constexpr float kFloorThickness = 0.2f;
constexpr float kFloorRollingFriction = 0.1f;
constexpr float kWallBehind = 7;
constexpr float kWallHeight = 5;

/// The darker wooden floor around the court, as four strips that leave the court's own rectangle
/// out: a plane under it would be shaded for nothing wherever the court covers it. Each strip
/// reaches a little under the court's edge and under its neighbours (the same plane and colour, so
/// either may win), leaving no seam from any side.
void buildApron(engine::Scene& scene, vec3 courtCentre) {
  constexpr float kOverlap = 0.5f;
  const float minZ = tuning::kBaselineZ - kFloorSpan + kWallBehind + 3;
  const float maxZ = minZ + kFloorSpan;
  const float courtMinZ = courtCentre.z - kHalfCourt.z * 0.5f + kOverlap;
  const float courtMaxZ = courtCentre.z + kHalfCourt.z * 0.5f - kOverlap;
  const float sideInner = kHalfCourt.x * 0.5f - kOverlap;
  const float sideWidth = kFloorSpan * 0.5f - sideInner;
  const float sideX = sideInner + sideWidth * 0.5f;
  struct Strip {
    vec3 centre;
    vec3 size;
  };
  const Strip strips[] = {
      {{-sideX, 0, (minZ + maxZ) * 0.5f}, {sideWidth, 0, kFloorSpan}},
      {{sideX, 0, (minZ + maxZ) * 0.5f}, {sideWidth, 0, kFloorSpan}},
      {{0, 0, (minZ + courtMinZ) * 0.5f}, {kHalfCourt.x, 0, courtMinZ - minZ}},
      {{0, 0, (courtMaxZ + maxZ) * 0.5f}, {kHalfCourt.x, 0, maxZ - courtMaxZ}},
  };
  engine::GameObject& apron = scene.create("apron");
  apron.transform().setLocalPosition({0, -0.002f, 0});
  for (const Strip& strip : strips) {
    engine::GameObject& part = scene.create("apronStrip", &apron);
    part.transform().setLocalPosition(strip.centre);
    addMesh(part, MeshKind::Parquet, strip.size, {0.46f, 0.26f, 0.15f, 1}).material->smoothness =
        0.5f;
  }
}

/// A display at the court's side: a white plinth with a glowing ring on top, over which a ball
/// bobs and tumbles.
void buildProp(engine::Scene& scene, const char* name, vec3 at, float spin, vec4 color) {
  constexpr float kPlinth = 1.0f;
  engine::GameObject& stand = scene.create(std::string(name) + "Stand");
  stand.transform().setLocalPosition({at.x, kPlinth * 0.5f, at.z});
  engine::GameObject& plinth =
      meshChild(stand, "plinth", {0, 0, 0}, MeshKind::Box, vec3(1), {0.88f, 0.88f, 0.9f, 1});
  plinth.transform().setLocalScale({0.55f, kPlinth, 0.55f});
  auto& standCollider = stand.addComponent<engine::BoxCollider>();
  standCollider.size = {0.55f, kPlinth, 0.55f};
  meshChild(stand, "glowRing", {0, kPlinth * 0.5f + 0.03f, 0}, MeshKind::Torus, {0.2f, 0.03f, 0},
            color)
      .getComponent<engine::MeshRenderer>()
      ->material->emission = vec3(color) * 0.9f;
  stand.addComponent<engine::BlobShadow>().size = {0.5f, 0.5f};

  engine::GameObject& rest = scene.create("oriobject", &stand);
  rest.transform().setLocalPosition({0, at.y - kPlinth * 0.5f, 0});

  engine::GameObject& ball = scene.create(name);
  ball.transform().setLocalPosition(at);
  addMesh(ball, MeshKind::Ball, {0.45f, 0.45f, 0.45f}, color).material->emission =
      vec3(color) * 0.15f;
  auto& bob = ball.addComponent<game::Float>();
  bob.oriobject = &rest;
  ball.addComponent<game::RotateSelf>().speed = spin;
}

/// Soft shadows of the hoop under the lights overhead: the ring's straight below it, the
/// board's a long band under its face.
void buildHoopShadows(engine::Scene& scene) {
  struct Shadow {
    const char* name;
    vec3 at;
    engine::vec2 size;
    float opacity;
  };
  const Shadow shadows[] = {
      {"ringShadow", {tuning::kRingCentre.x, 0, tuning::kRingCentre.z}, {0.75f, 0.75f}, 0.45f},
      {"boardShadow", {0, 0, tuning::kBoardFaceZ + 0.05f}, {2.3f, 0.45f}, 0.4f},
  };
  for (const Shadow& s : shadows) {
    engine::GameObject& o = scene.create(s.name);
    o.transform().setLocalPosition(s.at);
    auto& blob = o.addComponent<engine::BlobShadow>();
    blob.size = s.size;
    blob.opacity = s.opacity;
  }
}

}  // namespace

void buildCourt(engine::Scene& scene) {
  engine::GameObject& floor = scene.create("floor");
  floor.transform().setLocalPosition(
      {0, -kFloorThickness * 0.5f, tuning::kBaselineZ - kFloorSpan * 0.5f + kWallBehind + 3});
  auto& collider = floor.addComponent<engine::BoxCollider>();
  collider.size = {kFloorSpan, kFloorThickness, kFloorSpan};
  collider.friction = 0.6f;
  // Wood slows a rolling ball to a stop within a few metres: a ball that has left play comes
  // to rest and sleeps instead of rolling on for the solver to carry.
  collider.rollingFriction = kFloorRollingFriction;
  floor.addComponent<game::Floor>().bouncedSound = {"bouncedSound"};

  // The court's baseline is its +z edge; the basket stands over it, 1.575 m inside.
  engine::GameObject& court = scene.create("court");
  court.transform().setLocalPosition({0, 0, tuning::kBaselineZ - kHalfCourt.z * 0.5f});
  addMesh(court, MeshKind::Court, kHalfCourt, {0.86f, 0.62f, 0.38f, 1}).material->smoothness =
      0.55f;

  buildApron(scene, court.transform().position());

  // The back stand's boards give the ball something to fall against; the stands and the crowd
  // over them are out of its reach.
  engine::GameObject& wall = scene.create("backWall");
  wall.transform().setLocalPosition({0, kWallHeight * 0.5f, tuning::kBaselineZ + kWallBehind});
  wall.addComponent<engine::BoxCollider>().size = {kFloorSpan, kWallHeight, 0.3f};

  buildHoopShadows(scene);
  buildArena(scene);
}

void buildProps(engine::Scene& scene) {
  // Courtside, past the sidelines, out of the balls' way.
  buildProp(scene, "propLeft", {-8.4f, 1.55f, 0.2f}, 45, {1, 0.55f, 0.15f, 1});
  buildProp(scene, "propRight", {8.4f, 1.55f, 0.2f}, -35, {0.3f, 0.6f, 1, 1});
}

}  // namespace scenes::court
