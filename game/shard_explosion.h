#pragma once

#include <vector>

namespace engine {
class Random;
class GameObject;
}  // namespace engine

namespace game {

/// The shards of a copy of a shattered-object template: the children of its child named
/// "fragments", in child order. Empty, with a logged error, when the copy has no such child.
std::vector<engine::GameObject*> shardsOf(const engine::GameObject& copy);

/// Throws the shards of `copy` apart: for each shard in child order, a force and then a torque
/// (continuous-force mode) whose x, y and z are drawn in that order from
/// [-explosiveForce, +explosiveForce]. A shard without a rigid body is logged and skipped.
void explodeShards(engine::Random& random, const engine::GameObject& copy, float explosiveForce);

}  // namespace game
