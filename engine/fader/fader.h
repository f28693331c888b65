#pragma once

#include <string>

#include "engine/math/math.h"

namespace engine {

class App;

/// Scene fader: fades the screen to a colour, loads a scene, fades back in. Counts unscaled
/// time, so it works at time scale 0. The frontend draws `alpha()` of `color()` on top.
class Fader {
 public:
  /// Starts a fade to `scene`; `speed` is opacity per second (1: one second out, one in).
  /// Ignored while a fade is running.
  void fadeTo(std::string scene, vec4 color, float speed);
  bool fading() const { return phase_ != Phase::Idle; }
  float alpha() const { return alpha_; }
  vec4 color() const { return color_; }

  void update(App& app, float unscaledDt);

 private:
  enum class Phase { Idle, Out, In };
  Phase phase_ = Phase::Idle;
  std::string scene_;
  vec4 color_{0, 0, 0, 1};
  float speed_ = 1;
  float alpha_ = 0;
};

}  // namespace engine
