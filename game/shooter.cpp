/*
 * Runs a throw as a state machine stepped once per update. Charging puts the ball back in the hand
 * and leads to Ready; a press on that ball arms a swipe, the first movement starts the clock, and
 * the release turns elapsed time into power and pointer position into aim. A pooled ball is
 * launched in place of the fake one, and a delayed call leads back to Charging. The last shot also
 * gives the ball to CamFollow, informs GameMgr and slows time.
 */
#include "game/shooter.h"

#include <string>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/pool/object_pool.h"
#include "game/cam_follow.h"
#include "game/game_mgr.h"

namespace game {

namespace {
constexpr float kRayLength = 100;
}

const engine::OperationTable& Shooter::operations() const {
  // checkShot passes the name setStatetoCharging to invoke as text, so a rename has to change both
  // places.
  static const engine::OperationTable table{
      HOOPS_OP(Shooter, showFakeBasketBall),
      HOOPS_OP(Shooter, hideFakeBasketBall),
      HOOPS_OP(Shooter, setStatetoCharging),
  };
  return table;
}

void Shooter::start() {
  // A negative x means that no press is armed; the default of 0 would pass for a press already
  // made.
  touchPos.x = -1;
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
  if (engine::GameObject* rig = root.get()) rootscript = rig->getComponent<CamFollow>();
  poolingSystem = engine::ObjectPool::instance();
  if (!gamemanagerscript) engine::log::error("Shooter: no GameMgr on \"GameManager\"");
}

void Shooter::update() {
  switch (state) {
    case ShotState::Charging:
      chargeBall();
      // Run in the same frame as chargeBall, so a press can arm on the very frame that shows the
      // ball.
      checkTrigger();
      break;
    case ShotState::Ready:
      checkTrigger();
      break;
    case ShotState::DirectionAndPower:
      checkShot();
      break;
  }
}

void Shooter::chargeBall() {
  GameMgr* gm = gamemanagerscript.get();
  // The state stays Charging, so this is tried again every frame until the flag is cleared.
  if (gm && gm->hidefakeball) return;
  if (engine::GameObject* fake = FakeBasketBall.get()) fake->setActive(true);
  state = ShotState::Ready;
}

void Shooter::checkTrigger() {
  const engine::Input& input = app().input();
  const engine::vec2 pointer = input.pointerPosition();
  if (touchPos.x < 0) {
    if (!input.pointerPressed()) return;
    engine::Camera* cam = cameraForShooter.get();
    if (!cam) return;
    const auto hit = app().physics().raycast(cam->screenPointToRay(pointer), kRayLength);
    // A press that misses the ball leaves touchPos.x negative, so dragging onto the ball
    // afterwards starts no swipe.
    if (hit && hit->collider->gameObject().compareTag("BasketBallFake")) {
      touchPos = pointer;
      shotPower_ = 0;
    }
    return;
  }
  // The swipe clock starts at the first frame in which the pointer has left the press point.
  if (pointer.x == touchPos.x && pointer.y == touchPos.y) return;
  // The press is used up here; from now on the state alone carries the swipe.
  touchPos.x = -1;
  startTime = static_cast<float>(app().time().time());
  state = ShotState::DirectionAndPower;
}

void Shooter::checkShot() {
  if (!app().input().pointerReleased()) return;
  // A throw needs the ball in the hand: after a throw (or while a flow hides the ball) releases
  // throw nothing until the ball is back and a new press is armed on it.
  const engine::GameObject* fake = FakeBasketBall.get();
  if (fake && !fake->activeInHierarchy()) return;
  throwBall(static_cast<float>(app().time().time() - static_cast<double>(startTime)));
  invoke("setStatetoCharging", 1.0f);
  objBall = {};
}

float Shooter::powerFor(float seconds) const {
  if (seconds < shotTimeMin) return shotPowerMax;
  if (seconds > shotTimeMax) return shotPowerMin;
  // With the default limits, 0.375 s is half way from 0.2 to 0.55, giving 12 - 0.5 * 9 = 7.5.
  return shotPowerMax -
         (seconds - shotTimeMin) / (shotTimeMax - shotTimeMin) * (shotPowerMax - shotPowerMin);
}

engine::vec3 Shooter::aimPoint(const engine::Camera& camera, engine::vec2 screen,
                               float power) const {
  engine::vec3 aim = camera.screenToWorldPoint(screen, targetZ);
  // With offsetY 100 the lift is about 8.3 at power 12 and 33.3 at power 3. The power must not be
  // zero, so shotPowerMin has to stay above it.
  aim.y += offsetY / power;
  return aim;
}

void Shooter::throwBall(float elapsed) {
  engine::GameObject* fake = FakeBasketBall.get();
  engine::ObjectPool* pool = poolingSystem.get();
  engine::Camera* cam = cameraForShooter.get();
  engine::Transform* from = shotPoint.get();
  GameMgr* gm = gamemanagerscript.get();
  // Checked before anything changes, so a refused throw leaves the fake ball in the hand.
  if (!fake || !pool || !cam || !from || !gm) {
    engine::log::error(
        "Shooter: the scene lacks the fake ball, pool, camera, shot point or GameMgr; no throw");
    return;
  }
  fake->setActive(false);
  // Read once, before LastShotDone is called, so the choice of ball and the last-shot branch below
  // agree.
  const bool lastShot = gm->islastshot;
  engine::GameObject* ball = pool->spawn(lastShot ? "BasketballFire" : "Basketball",
                                         fake->transform().position(), engine::quat(1, 0, 0, 0));
  if (!ball) return;  // the pool has logged the unknown item
  objBall = ball;
  ballRigidbody = ball->getComponent<engine::Rigidbody>();

  shotPower_ = powerFor(elapsed);
  const engine::vec3 aim = aimPoint(*cam, app().input().pointerPosition(), shotPower_);
  direction_ = glm::normalize(aim - from->position());
  if (engine::Rigidbody* body = ballRigidbody.get()) {
    body->setVelocity(direction_ * shotPower_);
    body->addTorque(-torque * from->right(), engine::ForceMode::Force);
  } else {
    engine::log::error("Shooter: pool item '" + ball->name() + "' has no rigid body");
  }

  if (lastShot) {
    if (CamFollow* follow = rootscript.get()) follow->setTarget(ball->transform());
    gm->LastShotDone();
    // Makes chargeBall return early, so the Charging state set next does not put a new ball in the
    // hand.
    gm->hidefakeball = true;
    state = ShotState::Charging;
    app().setTimeScale(0.5f);
  }
}

void Shooter::showFakeBasketBall() {
  if (engine::GameObject* fake = FakeBasketBall.get()) fake->setActive(true);
  state = ShotState::Ready;
}

void Shooter::hideFakeBasketBall() {
  if (engine::GameObject* fake = FakeBasketBall.get()) fake->setActive(false);
  // A press belongs to the ball it was made on: it does not carry over to the ball shown next.
  touchPos.x = -1;
}

void Shooter::setStatetoCharging() {
  GameMgr* gm = gamemanagerscript.get();
  // The delayed call of an earlier throw can arrive once the last shot is armed; it must not
  // disturb the state set since then.
  if (gm && gm->islastshot) return;
  state = ShotState::Charging;
}

}  // namespace game
