/*
 * Fills an object pool with two kinds of ball, each described by a prefab whose lambda assembles
 * it on a given root. Both lambdas start from the same physics, skin, life time and throw sound,
 * and differ in their fire. The ordinary ball carries flames that start switched off and are
 * handed to StreakFire, while the last shot's ball burns from the start and has its spin capped.
 */
#include "scenes/court/balls.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/pool/object_pool.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/streak_fire.h"
#include "game/throw_cue.h"
#include "game/timed_object_destroyer.h"
#include "progress/basket_ball_type.h"
#include "scenes/game_tuning.h"

namespace scenes::court {

namespace tuning = scenes::game_tuning;

namespace {

// The follow camera of the last shot takes its heading from the ball's rotation; a ball that
// spun freely would swing the camera around, so the fire ball barely turns.
constexpr float kFireBallMaxSpin = 0.05f;

// Collider and skin both take their size from kBallDiameter, the collider as half of it, so a
// change there reaches both.
void buildBall(engine::GameObject& root, const char* tag) {
  root.setTag(tag);
  auto& body = root.addComponent<engine::Rigidbody>();
  body.mass = tuning::kBallMass;
  body.fastMoving = true;
  auto& shape = root.addComponent<engine::SphereCollider>();
  shape.radius = tuning::kBallDiameter * 0.5f;
  shape.restitution = tuning::kBallRestitution;
  root.addComponent<game::TimedObjectDestroyer>().lifeTime = tuning::kBallLifeTime;
  progress::BasketBallType::addTo(root, tuning::kBallDiameter);
  root.addComponent<game::ThrowCue>().throwSound = {"throwSound"};
}

engine::Prefab basketball() {
  return {"Basketball", [](engine::GameObject& root) {
            buildBall(root, "BasketBall");
            addStreakFire(root);
          }};
}

engine::Prefab fireBasketball() {
  return {"BasketballFire", [](engine::GameObject& root) {
            buildBall(root, "BasketBallFire");
            // Needs buildBall to have run first: it adds the Rigidbody that is dereferenced here
            // without a check.
            root.getComponent<engine::Rigidbody>()->maxAngularVelocity = kFireBallMaxSpin;
            engine::GameObject& fire = root.scene().create("fire", &root);
            auto& flames = fire.addComponent<engine::ParticleSystem>();
            flames.effect = std::string(engine::effects::kFire);
            flames.emitting = true;
          }};
}

}  // namespace

void addStreakFire(engine::GameObject& ball, bool trail) {
  auto& streak = ball.addComponent<game::StreakFire>();
  // Without a trail no child is created and `flames` keeps its default, so StreakFire has no
  // particle system from here.
  if (!trail) return;
  engine::GameObject& fire = ball.scene().create("streakFire", &ball);
  auto& flames = fire.addComponent<engine::ParticleSystem>();
  flames.effect = std::string(engine::effects::kFire);
  flames.emitting = false;
  // The flames sit on a child of this same ball, so the pointer never crosses from one ball to
  // another.
  streak.flames = &flames;
}

void buildBallPool(engine::Scene& scene) {
  engine::GameObject& holder = scene.create("poolingSystem");
  // Spare copies wait out of sight, under the floor.
  holder.transform().setLocalPosition({0, -5, 0});
  auto& pool = holder.addComponent<engine::ObjectPool>();
  pool.items.push_back({basketball(), tuning::kBallsInPool});
  // A separate item, because the tag and the spin cap are fixed when the ball is built.
  pool.items.push_back({fireBasketball(), tuning::kFireBallsInPool});
}

}  // namespace scenes::court
