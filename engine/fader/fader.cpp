/*
 * Runs a fade as a small state machine stepped by update(): opacity climbs to 1, the scene loads
 * behind the full colour, then opacity falls to 0.
 */
#include "engine/fader/fader.h"

#include <algorithm>

#include "engine/app/app.h"

namespace engine {

void Fader::fadeTo(std::string scene, vec4 color, float speed) {
  if (fading()) return;
  scene_ = std::move(scene);
  color_ = color;
  // A zero or negative speed would never finish the fade.
  speed_ = speed > 0 ? speed : 1;
  phase_ = Phase::Out;
}

void Fader::update(App& app, float unscaledDt) {
  switch (phase_) {
    case Phase::Idle:
      return;
    case Phase::Out:
      alpha_ = std::min(1.0f, alpha_ + speed_ * unscaledDt);
      if (alpha_ >= 1.0f) {
        app.loadScene(scene_);
        phase_ = Phase::In;
      }
      return;
    case Phase::In:
      alpha_ = std::max(0.0f, alpha_ - speed_ * unscaledDt);
      if (alpha_ <= 0.0f) phase_ = Phase::Idle;
      return;
  }
}

}  // namespace engine
