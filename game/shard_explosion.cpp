/*
 * Finds the pieces of a shattered copy and pushes each one at random. explodeShards walks the list
 * from shardsOf and draws from the caller's generator, so the outcome for a given generator state
 * depends on child order and draw order.
 */
#include "game/shard_explosion.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/random/random.h"

namespace game {
namespace {

engine::vec3 randomVector(engine::Random& random, float bound) {
  // Separate statements: the draws must come in the order x, y, z.
  const float x = random.range(-bound, bound);
  const float y = random.range(-bound, bound);
  const float z = random.range(-bound, bound);
  return {x, y, z};
}

}  // namespace

std::vector<engine::GameObject*> shardsOf(const engine::GameObject& copy) {
  std::vector<engine::GameObject*> shards;
  const engine::GameObject* fragments = copy.child("fragments");
  if (!fragments) {
    engine::log::error("'" + copy.name() + "' has no child \"fragments\"; it has no shards");
    return shards;
  }
  for (engine::Transform* child : fragments->transform().children()) {
    // Children no longer alive are left out, so they use up no random draws.
    if (child->gameObject().alive()) shards.push_back(&child->gameObject());
  }
  return shards;
}

void explodeShards(engine::Random& random, const engine::GameObject& copy, float explosiveForce) {
  for (engine::GameObject* shard : shardsOf(copy)) {
    auto* body = shard->getComponent<engine::Rigidbody>();
    if (!body) {
      engine::log::error("shard '" + shard->name() + "' of '" + copy.name() +
                         "' has no rigid body; it stays put");
      // Skipped before drawing, so the next shard gets the numbers this one would have used.
      continue;
    }
    // The force takes three draws before the torque takes its three; swapping the two calls would
    // change the outcome for the same generator state.
    body->addForce(randomVector(random, explosiveForce));
    body->addTorque(randomVector(random, explosiveForce));
  }
}

}  // namespace game
