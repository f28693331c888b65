/*
 * Plays a sound when a tagged ball hits faster than the threshold; contact at exactly 5 stays
 * silent.
 */
#include "game/floor.h"

#include "engine/core/game_object.h"

namespace game {

void Floor::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("BasketBall")) return;
  if (glm::length(collision.relativeVelocity) > kAudibleSpeed) {
    engine::playClipAtPoint(app(), bouncedSound, {0, 0, 0});
  }
}

}  // namespace game
