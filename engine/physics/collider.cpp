/*
 * Keeps the physics world's list of colliders in step with two conditions, the collider's own flag
 * and its component being live; it is attached only while both hold.
 */
#include "engine/physics/collider.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {

void Collider::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!isLive()) return;  // onEnable attaches it later
  if (enabled) {
    app().physics().attach(*this);
  } else {
    app().physics().detach(*this);
  }
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().getComponent<Rigidbody>(); }

void Collider::onEnable() {
  if (enabled_) app().physics().attach(*this);
}
void Collider::onDisable() { app().physics().detach(*this); }
// Detaching a collider that is no longer listed changes nothing, so this may follow onDisable.
void Collider::onDestroy() { app().physics().detach(*this); }

}  // namespace engine
