#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

/// A particle effect: playing for `duration` seconds of game time after play(). The frontend
/// draws it by `effect` name; `emitting` is the continuous emitter's switch.
class ParticleSystem : public Component {
 public:
  std::string effect = "stars";
  float duration = 1.0f;
  bool emitting = true;
  vec4 color{1, 0.9f, 0.3f, 1};
  void play();
  bool isPlaying() const;
  double startedAt() const { return startedAt_; }

 private:
  double startedAt_ = -1;
};

}  // namespace engine
