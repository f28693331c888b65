#include "game/timed_object_destroyer.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

namespace game {

void TimedObjectDestroyer::onEnable() { bornTime = static_cast<float>(app().time().time()); }

void TimedObjectDestroyer::update() {
  if (app().time().time() - static_cast<double>(bornTime) <= lifeTime) return;
  // At rest, so that the next activation of a pooled copy starts still: a ball taken again
  // must not keep the spin of its last flight, or one swipe would throw it differently.
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
  gameObject().setActive(false);
}

}  // namespace game
