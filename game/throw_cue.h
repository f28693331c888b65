#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

/// What a ball sets off as it leaves the hand (taken from the pool, so activated): the throw's
/// whoosh, and one more throw in the run's summary on "GameManager".
class ThrowCue : public engine::Component {
 public:
  engine::AudioClip throwSound;

  void onEnable() override;
};

}  // namespace game
