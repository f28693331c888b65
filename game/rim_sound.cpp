/*
 * Filters hoop contacts down to balls, records each one with its game time and plays a clank for
 * the harder ones.
 */
#include "game/rim_sound.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace game {

namespace {

bool isBall(const engine::GameObject& o) {
  return o.compareTag("BasketBall") || o.compareTag("BasketBallFire");
}
}  // namespace

void RimSound::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !isBall(*collision.gameObject)) return;
  // Noted before the speed test, so a silent touch still counts for touchedWithin.
  touches_.note(*collision.gameObject, app().time().time());

  const float speed = glm::length(collision.relativeVelocity);
  if (speed <= kAudibleSpeed) return;
  // At 4 m/s the volume is 4 / 8 = 0.5; just above 2 m/s the ratio 0.25 is lifted to 0.3.
  engine::playClipAtPoint(app(), rimSound, {0, 0, 0}, std::clamp(speed / kLoudSpeed, 0.3f, 1.0f));
}

bool RimSound::touchedWithin(const engine::GameObject& ball, double seconds) const {
  return touches_.within(ball, app().time().time(), seconds);
}

}  // namespace game
