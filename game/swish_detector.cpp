#include "game/swish_detector.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/rim_sound.h"

namespace game {

void SwishDetector::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& ball = other.gameObject();
  if (!ball.compareTag("BasketBall") && !ball.compareTag("BasketBallFire")) return;
  // A ball coming back up through the net from below is no clean basket.
  if (const engine::Rigidbody* body = other.attachedRigidbody(); body && body->velocity().y >= 0)
    return;
  if (const RimSound* r = rim.get(); r && r->touchedWithin(ball, kFlightSeconds)) return;
  engine::playClipAtPoint(app(), swishSound, {0, 0, 0});
}

}  // namespace game
