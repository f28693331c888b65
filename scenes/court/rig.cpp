/*
 * Builds the player's side of the court from the tuning constants: the shooting position markers,
 * the floor point under the ring, and a rig standing at the first position. The camera hangs from
 * the rig, and the fake ball and the shot point hang from the camera, so moving or turning the rig
 * carries them all along. The returned struct hands the main objects to the game controller.
 */
#include "scenes/court/rig.h"

#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "game/cam_follow.h"
#include "game/goal_board.h"
#include "game/last_shot_view.h"
#include "game/shooter.h"
#include "progress/basket_ball_type.h"
#include "scenes/court/balls.h"
#include "scenes/game_tuning.h"

namespace scenes::court {

namespace tuning = scenes::game_tuning;
using engine::vec3;

namespace {

/// A floor position at `bearing` degrees from straight out in front of the hoop (positive to
/// the shooter's right), `distance` metres from the ring's centre.
vec3 floorPoint(const tuning::ShootingPosition& p) {
  // At bearing 30 and distance 4.47 this gives x = 2.235 and z = -3.87; at bearing 0 the point is
  // at z = -4.47, on the side of the ring away from the board.
  const float a = glm::radians(p.bearing);
  return {p.distance * std::sin(a), 0, -p.distance * std::cos(a)};
}

}  // namespace

ShooterRig buildShooterRig(engine::Scene& scene, const Basket& basket) {
  ShooterRig out{};
  engine::GameObject& centre = scene.create("centerobject");
  centre.transform().setLocalPosition({tuning::kRingCentre.x, 0, tuning::kRingCentre.z});
  out.centre = &centre;

  engine::GameObject& points = scene.create("points");
  for (std::size_t i = 0; i < tuning::kPoints.size(); ++i) {
    engine::GameObject& p = scene.create("point" + std::to_string(i), &points);
    p.transform().setLocalPosition(floorPoint(tuning::kPoints[i]));
    // Position i here is entry i of kPoints, so reordering that table reorders what the controller
    // gets.
    out.points.emplace_back(&p);
  }

  engine::GameObject& rig = scene.create("shooter");
  rig.transform().setLocalPosition(floorPoint(tuning::kPoints[0]));
  // Both positions have y = 0, so the rig stays level; the upward tilt is the camera's own.
  rig.transform().lookAt(centre.transform().position());
  auto& follow = rig.addComponent<game::CamFollow>();
  follow.distance = tuning::kFollowDistance;
  follow.height = tuning::kFollowHeight;
  out.rig = &rig;

  engine::GameObject& cam = scene.create("shooterCam", &rig);
  cam.transform().setLocalPosition({0, tuning::kEyeHeight, 0});
  cam.transform().setLocalEulerAngles({tuning::kCameraPitch, 0, 0});
  auto& camera = cam.addComponent<engine::Camera>();
  camera.fieldOfView = tuning::kFieldOfView;
  camera.background = {0.07f, 0.09f, 0.15f, 1};
  out.camera = &cam;
  // The view sits on the rig but gets the camera's transform to place, since the rig itself trails
  // the ball close to the floor.
  auto& view = rig.addComponent<game::LastShotView>();
  view.camera = &cam.transform();
  view.ring = basket.ring;
  view.board = basket.board;

  engine::GameObject& fake = scene.create("FakeBasketBall", &cam);
  fake.setTag("BasketBallFake");
  fake.transform().setLocalPosition(tuning::kBallInHand);
  fake.addComponent<engine::SphereCollider>().radius = tuning::kBallDiameter * 0.5f;
  progress::BasketBallType::addTo(fake, tuning::kBallDiameter);
  // In the hand the streak shows as a glow; flames so near the eye would hide the court.
  addStreakFire(fake, false);
  // Hidden until the shooter shows it on its first frame.
  fake.setActive(false);

  engine::GameObject& shotPoint = scene.create("shotPoint", &cam);
  // The same camera-space spot as the fake ball: both read kBallInHand, so tuning the ball in hand
  // moves the shot point too.
  shotPoint.transform().setLocalPosition(tuning::kBallInHand);

  auto& shooter = cam.addComponent<game::Shooter>();
  shooter.FakeBasketBall = &fake;
  shooter.cameraForShooter = &camera;
  shooter.shotPoint = &shotPoint.transform();
  shooter.targetZ = tuning::kShot.targetZ;
  shooter.shotPowerMin = tuning::kShot.shotPowerMin;
  shooter.shotPowerMax = tuning::kShot.shotPowerMax;
  shooter.offsetY = tuning::kShot.offsetY;
  shooter.shotTimeMin = tuning::kShot.shotTimeMin;
  shooter.shotTimeMax = tuning::kShot.shotTimeMax;
  shooter.torque = tuning::kShot.torque;
  shooter.root = &rig;
  return out;
}

}  // namespace scenes::court
