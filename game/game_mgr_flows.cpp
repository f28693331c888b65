// End-of-level flows of GameMgr: the last bonus shot, the level-up banner, the continue offer
// and game over.
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "game/cam_follow.h"
#include "game/game_mgr.h"
#include "game/shooter.h"
#include "tween/curves/curves.h"

namespace game {

namespace {

constexpr float kBannerInSeconds = 0.6f;
constexpr float kBannerOutSeconds = 0.5f;
/// Seconds a continue adds, whatever the level's own limit.
constexpr float kContinueSeconds = 15;

}  // namespace

Shooter* GameMgr::shooterScript() const {
  // Null when the camera or its Shooter is absent; callers test the result.
  engine::GameObject* cam = shooterCam.get();
  return cam ? cam->getComponent<Shooter>() : nullptr;
}

// With no target CamFollow's late update returns early and no longer overwrites the rig position
// that switchPoint() sets.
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
  // Lets lateUpdate() move the rig by switchPoint() until islastshot is set.
  iswitching = true;
  hidefakeball = true;
  // The last entry is the bonus position: 6 points give 5. An empty list gives -1, which
  // switchPoint() rejects.
  pointindex = static_cast<int>(points.size()) - 1;
  canreborn = true;
  if (Shooter* s = shooterScript()) s->hideFakeBasketBall();
  engine::playClipAtPoint(app(), bounsSound, {0, 0, 0});
  startRoutine(bonusShotRoutine());
}

engine::Routine GameMgr::bonusShotRoutine() {
  bonusSlide_.of(bounsshotPanel.get(), this)
      .slideIn(kBannerInSeconds, tween::Curves::ExpoEaseOut());
  // Meanwhile the late update steers the rig to the bonus position.
  co_await engine::WaitSeconds{1.0f};
  bonusSlide_.of(bounsshotPanel.get(), this)
      .slideOut(kBannerOutSeconds, tween::Curves::ExpoEaseOut(),
                progress::PanelSlide::Hide::AtRest);
  hidefakeball = false;
  // Stops the steering in lateUpdate() and makes addScore() pay 10 although the timer stands at 0.
  islastshot = true;
  if (Shooter* s = shooterScript()) s->showFakeBasketBall();
}

void GameMgr::LastShotDone() {
  // Kept so that ifshowadtowinbonusagain() can tell a miss by an unchanged score.
  scorebeforelastshot = score;
  engine::playClipAtPoint(app(), lastshotSound, {0, 0, 0});
  invoke("ifshowadtowinbonusagain", 2.5f);
  invoke("resetTimescale", 0.8f);
}

void GameMgr::resetTimescale() { app().setTimeScale(1); }

void GameMgr::ifshowadtowinbonusagain() {
  app().setTimeScale(1);
  // With 40 remembered, 40 now is a miss and 50 a basket. The flag allows one offer per level: it
  // is cleared here and set again by levelUp(), so a second miss goes straight on.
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
  levelupSlide_.of(levelupPanel.get(), this)
      .slideIn(kBannerInSeconds, tween::Curves::ExpoEaseOut());
  // The two waits add up to 1.5 s, which leaves the banner about 0.9 s in place after its 0.6 s
  // slide-in.
  co_await engine::WaitSeconds{1.0f};
  co_await engine::WaitSeconds{0.5f};
  levelupSlide_.of(levelupPanel.get(), this)
      .slideOut(kBannerOutSeconds, tween::Curves::ExpoEaseOut(), progress::PanelSlide::Hide::AtRest,
                [this] { StartNextLevel(); });
}

// istimeout stays true meanwhile, so update() returns early and the level holds until reborn().
void GameMgr::showcontinuspanel() {
  hidefakeball = true;
  if (Shooter* s = shooterScript()) s->hideFakeBasketBall();
  callLifeManager("showcontinusDialog");
}

void GameMgr::reborn() {
  // The next timeout below the target leads to Gameover() instead of another offer;
  // PlaylastBounsShot() and Gameover() set the flag again.
  canreborn = false;
  hidefakeball = false;
  if (Shooter* s = shooterScript()) s->showFakeBasketBall();
  // Replaces the 0 left by the timeout; with istimeout cleared as well, update() counts down
  // again.
  setTimeRemaining(kContinueSeconds);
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
  gameoverSlide_.of(gameoverPanel.get(), this)
      .slideIn(kBannerInSeconds, tween::Curves::ExpoEaseOut());
  // Shorter than the banner's 0.6 s slide, so the menu starts rising while the banner is still
  // moving.
  co_await engine::WaitSeconds{0.2f};
  gameovermenuSlide_.of(gameovermenuPanel.get(), this)
      .slideIn(kBannerInSeconds, tween::Curves::ExpoEaseOut());
}

}  // namespace game
