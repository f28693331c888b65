#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace game {

/// On the trigger under the ring: a ball passing through sets the net swinging. The net
/// stretches down and narrows, springs back past its rest and settles, harder for a faster
/// ball; it hangs at rest otherwise.
class NetSwing : public engine::Component {
 public:
  /// The net's transform; its local scale is what swings.
  engine::Handle<engine::Transform> net;

  /// Stretch of the net per m/s of the ball's speed, and the most it stretches.
  static constexpr float kStretchPerSpeed = 0.04f;
  static constexpr float kMaxStretch = 0.35f;
  /// Swings per second, and how fast they die away (1/s).
  static constexpr float kFrequency = 2.5f;
  static constexpr float kDamping = 3.5f;
  /// Game seconds after which the net is back at rest.
  static constexpr float kSettleSeconds = 1.6f;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
  void update() override;

  /// The stretch `seconds` after a kick of `amplitude`: a damped swing starting at its full
  /// stretch (0 from kSettleSeconds on).
  static float stretchAt(float amplitude, float seconds);

 private:
  engine::vec3 rest_{1, 1, 1};
  float amplitude_ = 0;
  float since_ = 0;
};

}  // namespace game
