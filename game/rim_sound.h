#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ball_touches.h"

namespace engine {
class GameObject;
}

namespace game {

/// On the hoop, whose colliders are the rim: a ball striking the rim clanks, louder the harder
/// it hits; soft touches of a ball rolling on the rim stay quiet. Remembers which balls touched
/// the rim lately, for the swish of a clean basket.
class RimSound : public engine::Component {
 public:
  engine::AudioClip rimSound;

  /// Closing speed above which a contact is heard, m/s.
  static constexpr float kAudibleSpeed = 2;
  /// Closing speed of a full-volume clank, m/s.
  static constexpr float kLoudSpeed = 8;

  void onCollisionEnter(const engine::Collision& collision) override;

  /// Whether `ball` touched the rim, however softly, in the last `seconds` of game time.
  bool touchedWithin(const engine::GameObject& ball, double seconds) const;

 private:
  BallTouches touches_;
};

}  // namespace game
