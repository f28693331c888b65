#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace tween {

enum class Ease { Linear, ExpoOut };

/// The small tweening package beside Juice: scale an object to a target, no loop, then call a
/// completion operation by name on a target object.
struct ScaleTweenArgs {
  engine::vec3 scale{1, 1, 1};
  float time = 1;
  bool ignoreTimeScale = true;  ///< count unscaled time (works at time scale 0)
  Ease ease = Ease::ExpoOut;
  std::string onComplete;                               ///< operation name; empty: none
  engine::Handle<engine::GameObject> onCompleteTarget;  ///< defaults to the scaled object
};

/// Starts (or restarts) the scale tween of `object`.
void scaleTo(engine::GameObject& object, const ScaleTweenArgs& args);

/// The running scale tween of an object (added by scaleTo).
class ScaleTween : public engine::Component {
 public:
  void update() override;

 private:
  friend void scaleTo(engine::GameObject&, const ScaleTweenArgs&);
  ScaleTweenArgs args_;
  engine::vec3 from_{1, 1, 1};
  float elapsed_ = 0;
  bool running_ = false;
};

}  // namespace tween
