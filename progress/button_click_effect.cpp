#include "progress/button_click_effect.h"

#include "engine/core/game_object.h"
#include "tween/scale/scale_tween.h"

namespace progress {

namespace {
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.1f;
}  // namespace

void ButtonClickEffect::onPointerClick() {
  tween::ScaleTweenArgs pop;
  pop.scale = {kPopScale, kPopScale, kPopScale};
  pop.time = kPopSeconds;
  // Unscaled: buttons must still answer during the slowed last shot or a paused game.
  pop.ignoreTimeScale = true;
  pop.ease = tween::Ease::ExpoOut;
  pop.onComplete = "AnimationComplete";
  tween::scaleTo(gameObject(), pop);
}

void ButtonClickEffect::AnimationComplete() { transform().setLocalScale({1, 1, 1}); }

const engine::OperationTable& ButtonClickEffect::operations() const {
  static const engine::OperationTable table{HOOPS_OP(ButtonClickEffect, AnimationComplete)};
  return table;
}

}  // namespace progress
