/*
 * Swaps an intact object for a burst of shards and clears up afterwards. Trigger contact and tap
 * both lead to triggerBreak(), which strips the model and the physics components and starts
 * breakRoutine(). That routine plays the effect, makes the shards, starts two timed routines
 * beside itself and then waits to destroy what is left. They share fragmentd, set by makeShards()
 * and looked up again after each wait, because the copy can be gone by then.
 */
#include "game/breakable_object.h"

#include <vector>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "game/shard_explosion.h"

namespace game {
namespace {

// The copy may be missing (no template) or already gone.
std::vector<engine::GameObject*> shardsOfCopy(const engine::Handle<engine::Transform>& copy) {
  if (const engine::Transform* t = copy.get()) return shardsOf(t->gameObject());
  return {};
}

}  // namespace

const engine::OperationTable& BreakableObject::operations() const {
  static const engine::OperationTable table{HOOPS_OP(BreakableObject, triggerBreak)};
  return table;
}

void BreakableObject::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().compareTag("Basketball")) triggerBreak();
}

void BreakableObject::onTap() {
  if (mouseClickDestroy) triggerBreak();
}

void BreakableObject::triggerBreak() {
  if (engine::GameObject* model = gameObject().child("object")) model->destroy();
  if (auto* collider = gameObject().getComponent<engine::Collider>()) collider->destroy();
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) body->destroy();
  startRoutine(breakRoutine());
}

engine::Routine BreakableObject::breakRoutine() {
  // Tested here and not in triggerBreak(), so a repeated request still runs the destroy calls
  // there but makes no second set of shards.
  if (broken) co_return;
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->play();
  // Set before the first co_await, so a request that arrives during the waits below already finds
  // it true.
  broken = true;
  playBreakParticles();
  makeShards();
  if (engine::GameObject* particles = gameObject().child("particles")) {
    if (auto* emitter = particles->getComponent<engine::ParticleSystem>())
      emitter->emitting = false;
  }
  // Neither routine is awaited, so their delays and the one below all count from the break. With
  // the defaults the colliders go at 1 s and the copy at 2 s, before the 10 s freeze is due.
  startRoutine(colliderRoutine());
  startRoutine(freezeRoutine());
  // A copy: deactivation must not disturb the walk over the children.
  const std::vector<engine::Transform*> children = transform().children();
  for (engine::Transform* child : children) child->gameObject().setActive(false);

  if (waitForDestroy > 0) {
    co_await engine::WaitSeconds{waitForDestroy};
    // The handle is empty when there was no template, hence the test.
    if (engine::Transform* copy = fragmentd.get()) copy->gameObject().destroy();
    gameObject().destroy();
  } else {
    co_await engine::WaitSeconds{kLeaveShardsDelay};
    gameObject().destroy();
  }
}

void BreakableObject::playBreakParticles() {
  if (!breakParticles) return;
  engine::GameObject& copy = gameObject().scene().instantiate(
      breakParticles, transform().position(), transform().rotation());
  auto* effect = copy.getComponentInChildren<engine::ParticleSystem>();
  if (!effect) {
    engine::log::error("BreakableObject on '" + gameObject().name() + "': break effect '" +
                       copy.name() + "' has no particle system");
    // Without a particle system there is no duration to time the removal by, so the copy goes at
    // once.
    copy.destroy();
    return;
  }
  effect->play();
  copy.destroy(effect->duration);
}

void BreakableObject::makeShards() {
  if (!fragments) {
    engine::log::error("BreakableObject on '" + gameObject().name() +
                       "': no broken-object template; no shards");
    return;
  }
  engine::GameObject& copy =
      gameObject().scene().instantiate(fragments, transform().position(), transform().rotation());
  // instantiate() is given only position and rotation; the scale has to be carried over
  // separately.
  copy.transform().setLocalScale(transform().localScale());
  fragmentd = &copy.transform();
  explodeShards(app().random(), copy, explosiveForce);
}

engine::Routine BreakableObject::colliderRoutine() {
  if (waitForRemoveCollider <= 0) co_return;
  co_await engine::WaitSeconds{waitForRemoveCollider};
  for (engine::GameObject* shard : shardsOfCopy(fragmentd)) {
    if (auto* collider = shard->getComponent<engine::Collider>()) collider->setEnabled(false);
  }
}

engine::Routine BreakableObject::freezeRoutine() {
  // With equal delays, say 2 and 2, the shards are destroyed at the moment they would freeze, so
  // the wait is skipped.
  if (waitForRemoveRigid <= 0 || waitForRemoveRigid == waitForDestroy) co_return;
  co_await engine::WaitSeconds{waitForRemoveRigid};
  for (engine::GameObject* shard : shardsOfCopy(fragmentd)) {
    if (auto* body = shard->getComponent<engine::Rigidbody>()) body->setKinematic(true);
  }
}

}  // namespace game
