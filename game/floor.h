#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

/// The court floor: a normal ball landing hard (closing speed above 5 m/s) plays the bounce.
class Floor : public engine::Component {
 public:
  engine::AudioClip bouncedSound;

  /// Speed of contact above which a bounce is heard, m/s.
  static constexpr float kAudibleSpeed = 5;

  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
