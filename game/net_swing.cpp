/*
 * Animates the net's scale as a decaying oscillation. onTriggerEnter stores the kick and restarts
 * the clock; update advances the clock and applies stretchAt to the rest scale that start
 * captured.
 */
#include "game/net_swing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

void NetSwing::start() {
  if (engine::Transform* t = net.get()) rest_ = t->localScale();
}

float NetSwing::stretchAt(float amplitude, float seconds) {
  if (seconds >= kSettleSeconds || amplitude <= 0) return 0;
  return amplitude * std::exp(-kDamping * seconds) *
         std::cos(2 * std::numbers::pi_v<float> * kFrequency * seconds);
}

void NetSwing::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& ball = other.gameObject();
  if (!ball.compareTag("BasketBall") && !ball.compareTag("BasketBallFire")) return;
  const engine::Rigidbody* body = other.attachedRigidbody();
  const float speed = body ? glm::length(body->velocity()) : 0;
  // A slow ball, or one without a body, still gets the floor of 0.105; 5 m/s gives 0.2, and from
  // 8.75 m/s on the cap of 0.35 holds.
  amplitude_ = std::clamp(speed * kStretchPerSpeed, kMaxStretch * 0.3f, kMaxStretch);
  since_ = 0;
}

void NetSwing::update() {
  if (amplitude_ <= 0) return;
  engine::Transform* t = net.get();
  if (!t) return;
  since_ += app().time().deltaTime();
  const float s = stretchAt(amplitude_, since_);
  // stretchAt returned 0 for this frame, so the exact rest scale is written once before update
  // goes idle.
  if (since_ >= kSettleSeconds) amplitude_ = 0;
  // Stretched down, the net draws in at its sides.
  t->setLocalScale({rest_.x * (1 - 0.4f * s), rest_.y * (1 + s), rest_.z * (1 - 0.4f * s)});
}

}  // namespace game
