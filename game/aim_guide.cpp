#include "game/aim_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/game_mgr.h"
#include "game/goal_board.h"
#include "game/rim_sound.h"
#include "game/shooter.h"

namespace game {

namespace {
// A ball this far under the ring and falling has missed.
constexpr float kBelowTheRing = 0.6f;
// A shot not decided by then has missed (the ball rolls about somewhere).
constexpr double kLongestShot = 3;
// The stroke's parts, as shares of the loop: rest on the ball, slide, rest at the ring.
constexpr float kPressEnd = 0.15f;
constexpr float kSlideEnd = 0.65f;
constexpr float kLetGoEnd = 0.85f;
}  // namespace

void AimGuide::start() {
  // The weekly best is still 0 for a player who has never scored: their first game.
  if (GameMgr* gm = gameMgr.get()) firstGame_ = gm->best == 0;
  if (engine::GameObject* g = guide.get()) g->setActive(false);
}

void AimGuide::lateUpdate() {
  followThrow();
  engine::GameObject* g = guide.get();
  if (!g) return;
  const bool show = wanted();
  if (show != g->activeSelf()) {
    g->setActive(show);
    clock_ = 0;
  }
  if (show) animate();
}

void AimGuide::followThrow() {
  Shooter* s = shooter.get();
  GameMgr* gm = gameMgr.get();
  if (!s || !gm) return;
  const double now = app().time().time();
  // A throw gives the shot a power; arming the next press takes it back to 0. (Pooled balls come
  // back, so the ball itself does not tell one throw from the next.)
  const bool threw = s->shotPower() > 0 && !(lastPower_ > 0);
  lastPower_ = s->shotPower();
  engine::GameObject* thrown = s->ballRigidbody ? &s->ballRigidbody->gameObject() : nullptr;
  if (threw && thrown) {
    if (ball_) judge(gm->score > scoreAtThrow_);
    ball_ = thrown;
    scoreAtThrow_ = gm->score;
    throwTime_ = now;
    return;
  }
  engine::GameObject* ball = ball_.get();
  if (!ball) return;
  if (gm->score > scoreAtThrow_) {
    judge(true);
    return;
  }
  const engine::Rigidbody* body = s->ballRigidbody.get();
  const engine::Transform* r = ring.get();
  const bool fellBy = r && body && body->velocity().y < 0 &&
                      ball->transform().position().y < r->position().y - kBelowTheRing;
  if (!ball->activeInHierarchy() || fellBy || now - throwTime_ > kLongestShot) judge(false);
}

void AimGuide::judge(bool basket) {
  engine::GameObject* ball = ball_.get();
  ball_ = {};
  if (basket) {
    scored_ = true;
    missesInRow_ = 0;
    return;
  }
  ++missesInRow_;
  if (!ball) return;
  const double since = app().time().time() - throwTime_;
  const RimSound* r = rim.get();
  const GoalBoard* b = board.get();
  const bool close = (r && r->touchedWithin(*ball, since)) || (b && b->touchedWithin(*ball, since));
  if (engine::GameObject* cue = nearMissCue.get(); close && cue) {
    cue->setActive(false);  // shown again from the start
    cue->setActive(true);
  }
}

bool AimGuide::wanted() const {
  const Shooter* s = shooter.get();
  const GameMgr* gm = gameMgr.get();
  if (!s || !gm || gm->islastshot) return false;
  const engine::GameObject* fake = s->FakeBasketBall.get();
  // Only while the ball waits in the hand and nobody is touching it.
  if (!fake || !fake->activeInHierarchy() || s->state != ShotState::Ready || s->touchPos.x >= 0)
    return false;
  if (ball_) return false;  // the last shot is still to be seen
  return (firstGame_ && !scored_) || missesInRow_ >= kMissesBeforeHelp;
}

void AimGuide::animate() {
  const Shooter* s = shooter.get();
  const engine::Camera* cam = s->cameraForShooter.get();
  const engine::Transform* r = ring.get();
  if (!cam || !r) return;
  const engine::vec3 from = cam->worldToScreenPoint(s->FakeBasketBall->transform().position());
  const engine::vec3 to = cam->worldToScreenPoint(r->position());
  const engine::vec2 a = engine::ui::screenToCanvas(app(), {from.x, from.y});
  const engine::vec2 b = engine::ui::screenToCanvas(app(), {to.x, to.y});

  clock_ = std::fmod(clock_ + app().time().unscaledDeltaTime(), kLoopSeconds);
  const float phase = clock_ / kLoopSeconds;
  float along = 0;
  if (phase >= kSlideEnd) {
    along = 1;
  } else if (phase > kPressEnd) {
    const float u = (phase - kPressEnd) / (kSlideEnd - kPressEnd);
    along = u * u * (3 - 2 * u);
  }
  if (engine::RectTransform* tip = fingertip.get()) {
    tip->setAnchoredPosition(a + (b - a) * along);
    // Pressed down on the ball, lifted off at the ring, gone for the pause.
    const float scale = phase < kPressEnd ? 0.85f : (phase < kSlideEnd ? 1.0f : 1.25f);
    tip->gameObject().transform().setLocalScale(engine::vec3(scale, scale, 1));
    if (auto* image = tip->gameObject().getComponent<engine::Image>())
      image->color.w = phase < kSlideEnd ? 0.9f : (phase < kLetGoEnd ? 0.5f : 0.0f);
  }
  const std::size_t dots = path.size();
  for (std::size_t i = 0; i < dots; ++i) {
    if (engine::RectTransform* dot = path[i].get()) {
      const float t = static_cast<float>(i + 1) / static_cast<float>(dots + 1);
      dot->setAnchoredPosition(a + (b - a) * t);
    }
  }
  if (engine::RectTransform* mark = target.get()) mark->setAnchoredPosition(b);
}

}  // namespace game
