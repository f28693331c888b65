// End-of-level flows of GameMgr: the last bonus shot, the level-up banner, the continue offer
// and game over.
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/cam_follow.h"
#include "game/game_mgr.h"
#include "game/shooter.h"
#include "tween/juice/juice.h"

namespace game {

namespace {

constexpr engine::vec2 kSlideIn{800, 0};
constexpr engine::vec2 kSlideOut{-800, 0};
constexpr engine::vec2 kRiseFromBelow{0, 1364};

/// Activates a banner and slides it by `distance`; `done` runs when the slide ends.
void slideBanner(const engine::Handle<engine::GameObject>& banner, engine::vec2 distance,
                 float seconds, tween::Juice::Action done = {}) {
  engine::GameObject* panel = banner.get();
  if (!panel) return;
  panel->setActive(true);
  tween::Juice* juice = tween::Juice::Instance.get();
  if (!juice) return;
  juice->Tween(panel->rectTransform(), seconds, distance, tween::Curves::ExpoEaseOut(),
               std::move(done));
}

}  // namespace

Shooter* GameMgr::shooterScript() const {
  engine::GameObject* cam = shooterCam.get();
  return cam ? cam->getComponent<Shooter>() : nullptr;
}

void GameMgr::clearFollowTarget() {
  if (engine::GameObject* rig = shooter.get()) {
    if (CamFollow* follow = rig->getComponent<CamFollow>()) follow->target = {};
  }
}

void GameMgr::callLifeManager(const char* operation) {
  // Found at each call; without a lives manager in the scene the step does nothing.
  if (engine::GameObject* lives = app().find("LifeManager")) lives->sendMessage(operation);
}

void GameMgr::PlaylastBounsShot() {
  iswitching = true;
  hidefakeball = true;
  pointindex = static_cast<int>(points.size()) - 1;
  canreborn = true;
  if (Shooter* s = shooterScript()) s->hideFakeBasketBall();
  engine::playClipAtPoint(app(), bounsSound, {0, 0, 0});
  startRoutine(bonusShotRoutine());
}

engine::Routine GameMgr::bonusShotRoutine() {
  slideBanner(bounsshotPanel, kSlideIn, 0.6f);
  // Meanwhile the late update steers the rig to the bonus position.
  co_await engine::WaitSeconds{1.0f};
  if (engine::GameObject* panel = bounsshotPanel.get()) {
    if (tween::Juice* juice = tween::Juice::Instance.get()) {
      juice->Tween(panel->rectTransform(), 0.5f, kSlideOut, tween::Curves::ExpoEaseOut(),
                   [banner = bounsshotPanel] {
                     if (banner) banner->setActive(false);
                   });
    }
  }
  hidefakeball = false;
  islastshot = true;
  if (Shooter* s = shooterScript()) s->showFakeBasketBall();
}

void GameMgr::LastShotDone() {
  scorebeforelastshot = score;
  engine::playClipAtPoint(app(), lastshotSound, {0, 0, 0});
  invoke("ifshowadtowinbonusagain", 2.5f);
  invoke("resetTimescale", 0.8f);
}

void GameMgr::resetTimescale() { app().setTimeScale(1); }

void GameMgr::ifshowadtowinbonusagain() {
  app().setTimeScale(1);
  if (score == scorebeforelastshot && canwinbonusshoot) {
    clearFollowTarget();
    islastshot = false;  // the late update steers the rig back to the bonus position
    callLifeManager("showviewadDialog");
    canwinbonusshoot = false;
    return;
  }
  levelUp();
}

void GameMgr::levelUp() {
  canwinbonusshoot = true;
  app().setTimeScale(1);
  clearFollowTarget();
  startRoutine(levelUpRoutine());
}

engine::Routine GameMgr::levelUpRoutine() {
  slideBanner(levelupPanel, kSlideIn, 0.6f);
  co_await engine::WaitSeconds{1.0f};
  co_await engine::WaitSeconds{0.5f};
  if (engine::GameObject* panel = levelupPanel.get()) {
    if (tween::Juice* juice = tween::Juice::Instance.get()) {
      juice->Tween(panel->rectTransform(), 0.5f, kSlideOut, tween::Curves::ExpoEaseOut(),
                   whileAlive([](GameMgr& gm) {
                     if (engine::GameObject* banner = gm.levelupPanel.get())
                       banner->setActive(false);
                     gm.StartNextLevel();
                   }));
    }
  }
}

void GameMgr::showcontinuspanel() {
  hidefakeball = true;
  if (Shooter* s = shooterScript()) s->hideFakeBasketBall();
  callLifeManager("showcontinusDialog");
}

void GameMgr::reborn() {
  canreborn = false;
  hidefakeball = false;
  if (Shooter* s = shooterScript()) s->showFakeBasketBall();
  setTimeRemaining(15);
  istimeout = false;
}

void GameMgr::Gameover() {
  canreborn = true;
  hidefakeball = true;
  if (Shooter* s = shooterScript()) s->hideFakeBasketBall();
  engine::playClipAtPoint(app(), gameoverSound, {0, 0, 0});
  startRoutine(gameoverRoutine());
}

engine::Routine GameMgr::gameoverRoutine() {
  slideBanner(gameoverPanel, kSlideIn, 0.6f);
  co_await engine::WaitSeconds{0.2f};
  slideBanner(gameovermenuPanel, kRiseFromBelow, 0.6f);
}

}  // namespace game
