/*
 * Sounds rim contacts and keeps a short memory of them. onCollisionEnter records the ball first
 * and then decides on the clank; touchedWithin only reads that list, using the same game clock.
 */
#include "game/rim_sound.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace game {

namespace {
// Older touches cannot matter to a shot in flight; dropping them keeps the list short.
constexpr double kForgetAfter = 10;

bool isBall(const engine::GameObject& o) {
  return o.compareTag("BasketBall") || o.compareTag("BasketBallFire");
}
}  // namespace

void RimSound::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !isBall(*collision.gameObject)) return;
  const double now = app().time().time();
  // Dropping the ball's older entry keeps at most one touch per ball.
  std::erase_if(touches_, [&](const Touch& t) {
    return !t.ball || t.ball.get() == collision.gameObject || now - t.time > kForgetAfter;
  });
  touches_.push_back({engine::Handle<engine::GameObject>(collision.gameObject), now});

  const float speed = glm::length(collision.relativeVelocity);
  // The touch is already recorded, so a silent one still counts in touchedWithin.
  if (speed <= kAudibleSpeed) return;
  // 4 m/s plays at 0.5; just above 2 m/s the ratio 0.25 is raised to 0.3.
  engine::playClipAtPoint(app(), rimSound, {0, 0, 0}, std::clamp(speed / kLoudSpeed, 0.3f, 1.0f));
}

bool RimSound::touchedWithin(const engine::GameObject& ball, double seconds) const {
  const double now = app().time().time();
  return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.ball.get() == &ball && now - t.time <= seconds;
  });
}

}  // namespace game
