#include "scenes/court/hoop.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/destory_on_start.h"
#include "game/goal_area.h"
#include "game/goal_board.h"
#include "game/goal_hoop.h"
#include "game/net_swing.h"
#include "game/rim_sound.h"
#include "game/swish_detector.h"
#include "scenes/court/backboard_fragments.h"
#include "scenes/court/looks.h"
#include "scenes/game_tuning.h"

namespace scenes::court {

namespace tuning = scenes::game_tuning;
using engine::MeshKind;
using engine::vec3;
using engine::vec4;

namespace {

constexpr vec4 kRimColor{1, 0.38f, 0.06f, 1};
constexpr vec4 kSteel{0.32f, 0.34f, 0.38f, 1};
// The trigger: narrow enough that a ball touching it has its centre inside the ring, thick
// enough with the ball's size to catch it at any speed it can fly (the ball's overlap spans
// 0.30 m, a throw moves it under 0.2 m per step), low enough under the ring that a ball rolling
// on the rim's top never reaches it.
constexpr vec3 kTriggerSize{0.16f, 0.06f, 0.16f};
constexpr float kTriggerDrop = 0.17f;
// The net is soft and has no shape of its own; what it must do is keep a ball that flies under
// the rim from crossing into the trigger sideways. A ring of dead spheres around its upper part,
// at the trigger's height, just outside where a ball that came through the ring can be.
constexpr int kNetGuardSpheres = 12;
constexpr float kNetGuardRadius = 0.04f;
constexpr float kNetGuardRing = tuning::kRingRadius + kNetGuardRadius;
constexpr float kNetRestitution = 0.1f;

/// The hoop's object lives in the rim model's own space, scaled so that its ring is a real rim
/// centred on the court's ring position.
engine::GameObject& buildHoop(engine::Scene& scene) {
  const float s = tuning::kRingRadius / game::GoalHoop::kRingRadius;
  engine::GameObject& hoop = scene.create("hoop");
  hoop.transform().setLocalScale({s, s, s});
  // Scaling moves the model's ring centre to kRingCentre * s from the object's origin; subtracting
  // that offset puts the ring itself, not the origin, on the court position.
  hoop.transform().setLocalPosition(tuning::kRingCentre - game::GoalHoop::kRingCentre * s);
  hoop.addComponent<game::GoalHoop>();

  engine::GameObject& rim =
      meshChild(hoop, "rim", game::GoalHoop::kRingCentre, MeshKind::Torus,
                {game::GoalHoop::kRingRadius, game::GoalHoop::kSphereRadius, 0}, kRimColor);
  rim.getComponent<engine::MeshRenderer>()->material->metallic = 0.6f;
  const float top = 2 * game::GoalHoop::kRingRadius;
  // Sizes here are in model units and get multiplied by s, so the real net length is divided by s
  // first to come out unchanged. buildBasket finds this child by the name "net".
  meshChild(hoop, "net", game::GoalHoop::kRingCentre, MeshKind::Net,
            {top, tuning::kNetLength / s, top * 0.55f}, {1, 1, 1, 0.95f});
  hoop.addComponent<game::RimSound>().rimSound = {"rimSound"};
  return hoop;
}

// Bound of the shatter's push on each shard: the glass bursts a metre or two out of the board
// in half a second, across the last shot's picture rather than out of it at once.
constexpr float kShardBurst = 200;

game::GoalBoard& buildBoard(engine::Scene& scene) {
  const vec3 size = tuning::kBoardSize;
  engine::GameObject& board = scene.create("board");
  board.transform().setLocalPosition(
      {0, tuning::kBoardBottom + size.y * 0.5f, tuning::kBoardFaceZ + size.z * 0.5f});
  auto& glass = addMesh(board, MeshKind::Backboard, size, {0.82f, 0.92f, 1, 0.35f});
  glass.material->transparent = true;
  glass.material->smoothness = 0.9f;
  auto& collider = board.addComponent<engine::BoxCollider>();
  collider.size = size;
  collider.restitution = 0.8f;  // glass gives a little less than the rim
  auto& breakable = board.addComponent<game::GoalBoard>();
  breakable.hitboardSound = {"hitboardSound"};
  breakable.glassbreakSound = {"glassbreakSound"};
  breakable.fragments = backboardFragments(size);
  breakable.explosiveForce = kShardBurst;

  // The bracket that holds the ring to the board.
  const float gap = tuning::kBoardFaceZ - tuning::kRingRadius;
  engine::GameObject& bracket = scene.create("rimBracket");
  bracket.transform().setLocalPosition(
      {0, tuning::kRingCentre.y - 0.02f, tuning::kRingRadius + gap * 0.5f});
  addMesh(bracket, MeshKind::Box, {0.14f, 0.04f, gap}, kRimColor);
  return breakable;
}

/// The board hangs from the roof on two rods behind it: nothing stands on the floor under the
/// ring, so from straight out in front no post rises behind the ball in hand, and nothing comes
/// between a camera in front of the board and the ring.
void buildHangers(engine::Scene& scene) {
  constexpr float kRodTop = 12;  // well above every picture of the court
  constexpr float kRodBottom = tuning::kBoardBottom + 0.2f;
  constexpr float kRodX = 0.7f;
  constexpr float kRodThickness = 0.07f;
  const float behind = tuning::kBoardFaceZ + tuning::kBoardSize.z + kRodThickness * 0.5f;
  const vec3 rod{kRodThickness, kRodTop - kRodBottom, kRodThickness};
  for (const float x : {-kRodX, kRodX}) {
    engine::GameObject& hanger = scene.create("boardHanger");
    hanger.transform().setLocalPosition({x, (kRodTop + kRodBottom) * 0.5f, behind});
    addMesh(hanger, MeshKind::Cylinder, rod, kSteel);
    hanger.addComponent<engine::BoxCollider>().size = rod;
  }
  // The frame behind the glass that the rods and the ring's bracket hold on to.
  engine::GameObject& frame = scene.create("boardFrame");
  frame.transform().setLocalPosition({0, tuning::kRingCentre.y + 0.05f, behind});
  const vec3 bar{2 * kRodX + kRodThickness, 0.1f, kRodThickness};
  addMesh(frame, MeshKind::Box, bar, kSteel);
  frame.addComponent<engine::BoxCollider>().size = bar;
}

/// The effect of a last-shot basket: a copy plays at the ring and clears itself away.
engine::Prefab bigHitEffect() {
  return {"bighiteffect", [](engine::GameObject& root) {
            root.transform().setLocalPosition(tuning::kRingCentre);
            auto& burst = root.addComponent<engine::ParticleSystem>();
            burst.effect = std::string(engine::effects::kBigHit);
            burst.duration = 1.5f;
            burst.color = {1, 0.75f, 0.2f, 1};
            burst.play();
            root.addComponent<game::DestoryOnStart>();
          }};
}

}  // namespace

Basket buildBasket(engine::Scene& scene) {
  engine::GameObject& hoop = buildHoop(scene);
  game::GoalBoard& board = buildBoard(scene);
  buildHangers(scene);

  engine::GameObject& trigger = scene.create("goalArea");
  trigger.transform().setLocalPosition(tuning::kRingCentre - vec3(0, kTriggerDrop, 0));
  auto& box = trigger.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = kTriggerSize;

  engine::GameObject& stars = scene.create("psStar", &trigger);
  stars.transform().setLocalPosition({0, kTriggerDrop, 0});
  auto& burst = stars.addComponent<engine::ParticleSystem>();
  burst.effect = std::string(engine::effects::kStars);

  engine::GameObject& guard = scene.create("netGuard");
  guard.transform().setLocalPosition(tuning::kRingCentre - vec3(0, kTriggerDrop, 0));
  for (int i = 0; i < kNetGuardSpheres; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kNetGuardSpheres;
    auto& sphere = guard.addComponent<engine::SphereCollider>();
    sphere.center = {kNetGuardRing * std::sin(a), 0, kNetGuardRing * std::cos(a)};
    sphere.radius = kNetGuardRadius;
    sphere.restitution = kNetRestitution;
  }

  auto& area = trigger.addComponent<game::GoalArea>();
  area.psStar = &burst;
  area.hitnetSound = {"hitnetSound"};
  area.bighiteffect = bigHitEffect();
  auto& swish = trigger.addComponent<game::SwishDetector>();
  swish.swishSound = {"swishSound"};
  swish.rim = hoop.getComponent<game::RimSound>();
  trigger.addComponent<game::NetSwing>().net = hoop.transform().find("net");
  return {&trigger, hoop.transform().find("rim"), &board};
}

}  // namespace scenes::court
