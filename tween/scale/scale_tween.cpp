/*
 * Scales an object over time through one reused component: scaleTo() loads it, and update() steps
 * it until the time is up. A restart begins at the current scale and replaces the earlier
 * completion message.
 */
#include "tween/scale/scale_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace tween {

void scaleTo(engine::GameObject& object, const ScaleTweenArgs& args) {
  ScaleTween* scaling = object.getComponent<ScaleTween>();
  if (!scaling) scaling = &object.addComponent<ScaleTween>();
  scaling->args_ = args;
  if (!scaling->args_.onCompleteTarget) scaling->args_.onCompleteTarget = engine::Handle(&object);
  scaling->from_ = object.transform().localScale();
  scaling->elapsed_ = 0;
  scaling->running_ = true;
}

void ScaleTween::update() {
  if (!running_) return;
  const engine::Time& t = app().time();
  elapsed_ += args_.ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
  const float f = args_.time > 0 ? std::min(1.0f, elapsed_ / args_.time) : 1.0f;
  // At f = 0.5 the curve gives 0.96875, but at 1 only about 0.999, so f itself is used there to
  // reach the full scale.
  const float eased =
      args_.ease == Ease::Linear || f >= 1.0f ? f : 1.0f - std::pow(2.0f, -10.0f * f);
  transform().setLocalScale(from_ + (args_.scale - from_) * eased);
  if (f < 1.0f) return;
  // Cleared before the message, so a scaleTo() made in response is not switched off again.
  running_ = false;
  if (!args_.onComplete.empty()) {
    if (engine::GameObject* target = args_.onCompleteTarget.get())
      target->sendMessage(args_.onComplete);
  }
}

}  // namespace tween
