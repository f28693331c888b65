/*
 * Puts the game scene together in an order set by who needs whom. The basket comes before the
 * shooter rig, which keeps its ring and board in view; the rig comes before the controller, which
 * takes its camera, centre and shooting points. The HUD is then wired into the controller and
 * returns the canvas on which the aim guide and the offer dialogs are built.
 */
#include "scenes/game_scene.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "game/game_mgr.h"
#include "game/last_seconds_cue.h"
#include "scenes/court/aim_guide.h"
#include "scenes/court/balls.h"
#include "scenes/court/court.h"
#include "scenes/court/hoop.h"
#include "scenes/court/hud.h"
#include "scenes/court/rig.h"
#include "scenes/game_tuning.h"
#include "scenes/lives_dialogs.h"
#include "tween/juice/juice.h"

namespace scenes {

namespace tuning = scenes::game_tuning;

void buildGameScene(engine::Scene& scene) {
  scene.create("Juice").addComponent<tween::Juice>();
  court::buildBallPool(scene);
  court::buildCourt(scene);
  const court::Basket basket = court::buildBasket(scene);
  court::buildProps(scene);
  const court::ShooterRig rig = court::buildShooterRig(scene, basket);
  // Before the controller: its weekly check may renew the best that the controller reads.
  progress::LifeManager& lives = addLifeManager(scene);

  engine::GameObject& manager = scene.create("GameManager");
  auto& gm = manager.addComponent<game::GameMgr>();
  gm.shooterCam = rig.camera;
  gm.centerobject = rig.centre;
  gm.shooter = rig.rig;
  gm.points = rig.points;
  gm.effectScoreofShotSound = {"effectScoreofShotSound"};
  gm.gameoverSound = {"gameoverSound"};
  gm.bounsSound = {"bounsSound"};
  gm.lastshotSound = {"lastshotSound"};
  gm.bigscoreSound = {"bigscoreSound"};
  // Entry i of both tables belongs to the same level, so they must stay equally long: the first
  // level asks for 20 points in 45 seconds.
  gm.targetscore.assign(tuning::kTargetScore.begin(), tuning::kTargetScore.end());
  gm.targettime.assign(tuning::kTargetTime.begin(), tuning::kTargetTime.end());
  engine::GameObject& canvas = court::buildHud(scene, manager, gm);
  court::buildAimGuide(scene, canvas);
  // After the controller, so that it sees this frame's time.
  manager.addComponent<game::LastSecondsCue>().tickSound = {"tickSound"};
  buildLivesDialogs(scene, canvas, lives);
}

}  // namespace scenes
