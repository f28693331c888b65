/*
 * Eases an object's local scale to a target, then sends an optional message; scaleTo reuses an
 * existing tween, so a new call replaces a running one from its current scale.
 */
#include "engine/pool/scale_tween.h"

#include <algorithm>
#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"

namespace engine {

void scaleTo(GameObject& object, const ScaleTweenArgs& args) {
  ScaleTween* tween = object.getComponent<ScaleTween>();
  if (!tween) tween = &object.addComponent<ScaleTween>();
  tween->args_ = args;
  if (!tween->args_.onCompleteTarget) tween->args_.onCompleteTarget = Handle<GameObject>(&object);
  tween->from_ = object.transform().localScale();
  tween->elapsed_ = 0;
  tween->running_ = true;
}

void ScaleTween::update() {
  if (!running_) return;
  const Time& t = app().time();
  elapsed_ += args_.ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
  const float f = args_.time > 0 ? std::min(1.0f, elapsed_ / args_.time) : 1.0f;
  // Halfway, the exponential ease gives 1 - 2^-5 = 0.96875; at the end f is used directly, because
  // the formula would stop at 1 - 2^-10.
  const float eased =
      args_.ease == Ease::Linear || f >= 1.0f ? f : 1.0f - std::pow(2.0f, -10.0f * f);
  transform().setLocalScale(from_ + (args_.scale - from_) * eased);
  if (f < 1.0f) return;
  // Cleared before the message, so a handler can start a new tween.
  running_ = false;
  if (!args_.onComplete.empty()) {
    if (GameObject* target = args_.onCompleteTarget.get()) target->sendMessage(args_.onComplete);
  }
}

}  // namespace engine
