#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

/// On the passed-level banner: plays `levelupSound` each time the banner comes up.
class LevelUpSound : public engine::Component {
 public:
  engine::AudioClip levelupSound;

  void onEnable() override;
};

}  // namespace game
