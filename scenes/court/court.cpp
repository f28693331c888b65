#include "scenes/court/court.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/float.h"
#include "game/floor.h"
#include "game/rotate_self.h"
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

void buildLights(engine::Scene& scene) {
  engine::GameObject& sun = scene.create("sun");
  sun.transform().setLocalEulerAngles({55, 25, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.color = {1, 0.96f, 0.9f};
  light.intensity = 1.1f;

  auto& sky = scene.create("sky").addComponent<engine::Light>();
  sky.kind = engine::LightKind::Ambient;
  sky.color = {0.45f, 0.5f, 0.6f};

  engine::GameObject& lamp = scene.create("hoopLamp");
  lamp.transform().setLocalPosition({0, 6, -3});
  auto& point = lamp.addComponent<engine::Light>();
  point.kind = engine::LightKind::Point;
  point.color = {1, 0.9f, 0.75f};
  point.intensity = 0.6f;
  point.range = 12;
}

/// The floor around the court, as four strips that leave the court's own rectangle out: a
/// plane under it would be shaded for nothing wherever the court covers it. Each strip reaches
/// a little under the court's edge and under its neighbours (the same plane and colour, so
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
    addMesh(part, MeshKind::Plane, strip.size, {0.5f, 0.32f, 0.2f, 1});
  }
}

/// A stand at the court's side with a ball bobbing and tumbling over it.
void buildProp(engine::Scene& scene, const char* name, vec3 at, float spin, vec4 color) {
  engine::GameObject& stand = scene.create(std::string(name) + "Stand");
  stand.transform().setLocalPosition({at.x, 0.6f, at.z});
  addMesh(stand, MeshKind::Cylinder, {0.5f, 1.2f, 0.5f}, {0.25f, 0.27f, 0.32f, 1});
  auto& standCollider = stand.addComponent<engine::BoxCollider>();
  standCollider.size = {0.5f, 1.2f, 0.5f};

  engine::GameObject& rest = scene.create("oriobject", &stand);
  rest.transform().setLocalPosition({0, at.y - 0.6f, 0});

  engine::GameObject& ball = scene.create(name);
  ball.transform().setLocalPosition(at);
  addMesh(ball, MeshKind::Ball, {0.45f, 0.45f, 0.45f}, color).material->emission =
      vec3(color) * 0.15f;
  auto& bob = ball.addComponent<game::Float>();
  bob.oriobject = &rest;
  ball.addComponent<game::RotateSelf>().speed = spin;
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

  // A wall behind the basket gives the ball something to fall against and the eye a backdrop.
  engine::GameObject& wall = scene.create("backWall");
  wall.transform().setLocalPosition({0, kWallHeight * 0.5f, tuning::kBaselineZ + kWallBehind});
  addMesh(wall, MeshKind::Box, {kFloorSpan, kWallHeight, 0.3f}, {0.16f, 0.2f, 0.3f, 1});
  wall.addComponent<engine::BoxCollider>().size = {kFloorSpan, kWallHeight, 0.3f};

  buildLights(scene);
}

void buildProps(engine::Scene& scene) {
  buildProp(scene, "propLeft", {-4.2f, 2.0f, 0.8f}, 45, {1, 0.55f, 0.15f, 1});
  buildProp(scene, "propRight", {4.2f, 2.0f, 0.8f}, -35, {0.3f, 0.6f, 1, 1});
}

}  // namespace scenes::court
