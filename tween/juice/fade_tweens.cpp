/*
 * Changes opacity or volume over time: ramps for groups and sprites, a sine pulse and a blink for
 * groups, and a curved fade for audio sources. The fades and the pulse are steps objects built in
 * a lambda given to startTween, and their stepOn returns false when they are done. The ramps write
 * their value before counting the frame's time and so stop short of the target, which endOn then
 * sets. Blink has no steps object: BlinkGroup chains two delays per pulse and calls itself with
 * one pulse fewer until none is left.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/events/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "tween/juice/juice.h"
#include "tween/juice/running_tween.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

using Rate = RunningTween::Rate;

/// A straight ramp of opacity over the frame times actually passed (FadeGroup, FadeSprite).
class OpacityRamp {
 public:
  // The opacity is a line in time: from 1 to 0 in 2 seconds, m_ is -0.5 and b_ is 1, so it is 0.75
  // after half a second. With a time of 0 the slope is not finite, but step() returns false before
  // using it.
  OpacityRamp(const engine::Time& aClock, float aTime, float aFrom, float aTo, bool aScaledTime)
      : clock_(&aClock), time_(aTime), m_((aTo - aFrom) / aTime), b_(aFrom), scaled_(aScaledTime) {}

  /// False once the time is up; otherwise sets `aOpacity` for this step and counts this frame's
  /// time.
  bool step(float& aOpacity) {
    if (!(timePassed_ < time_)) return false;
    // Written before the time is counted, so the first step shows the start value. With a time of
    // 1 and frames of 0.4, the steps are at 0, 0.4 and 0.8, and the next call ends the ramp.
    aOpacity = timePassed_ * m_ + b_;
    timePassed_ += scaled_ ? clock_->deltaTime() : clock_->unscaledDeltaTime();
    return true;
  }

 private:
  const engine::Time* clock_;
  const float time_;
  const float m_;
  const float b_;
  const bool scaled_;
  float timePassed_ = 0;
};

class FadeGroupSteps final : public TweenOn<engine::CanvasGroup, FadeGroupSteps> {
 public:
  FadeGroupSteps(const engine::Time& aClock, const engine::CanvasGroup& aGroup, float aTime,
                 float aTarget, bool aScaledTime)
      : TweenOn(Rate::EndOfFrame),
        target_(engine::clamp01(aTarget)),
        ramp_(aClock, aTime, aGroup.alpha, target_, aScaledTime) {}

  bool stepOn(engine::CanvasGroup& aGroup) { return ramp_.step(aGroup.alpha); }
  /// Also after an early stop.
  void endOn(engine::CanvasGroup& aGroup) { aGroup.alpha = target_; }

 private:
  // Declared before ramp_, whose initialiser reads it; members are initialised in declaration
  // order.
  const float target_;
  OpacityRamp ramp_;
};

class FadeSpriteSteps final : public TweenOn<engine::SpriteRenderer, FadeSpriteSteps> {
 public:
  FadeSpriteSteps(const engine::Time& aClock, const engine::SpriteRenderer& aSprite, float aTime,
                  float aTarget, bool aScaledTime)
      : TweenOn(Rate::EndOfFrame),
        startColor_(aSprite.color),
        target_(aTarget),
        ramp_(aClock, aTime, startColor_.w, engine::clamp01(aTarget), aScaledTime) {}

  bool stepOn(engine::SpriteRenderer& aSprite) { return ramp_.step(aSprite.color.w); }
  /// Ends on the start colour with the opacity as given (the ramp ran to it clamped).
  void endOn(engine::SpriteRenderer& aSprite) {
    // Red, green and blue come from the start colour, so changes made to them during the fade are
    // replaced; the steps touch only w.
    aSprite.color = engine::vec4(engine::vec3(startColor_), target_);
  }

 private:
  const engine::vec4 startColor_;
  const float target_;
  OpacityRamp ramp_;
};

// Swings the opacity along a sine between low and high. With low 0.2, high 1, a period of 2 and
// aUp, the middle is 0.6 and the amplitude 0.4; the phase starts at -0.25, where the sine is -1
// and the opacity 0.2, and after one second it reaches 0.25, where the opacity is 1.
class PulseSteps final : public TweenOn<engine::CanvasGroup, PulseSteps> {
 public:
  PulseSteps(const engine::Time& aClock, engine::CanvasGroup& aGroup, float aRepeatTime,
             float aLowAlpha, float aHighAlpha, bool aUp, float aTime)
      : TweenOn(Rate::EndOfFrame),
        clock_(&aClock),
        repeatTime_(aRepeatTime),
        flat_(aLowAlpha >= aHighAlpha),
        d_(aUp ? -1.0f : 1.0f),
        middle_((aHighAlpha + aLowAlpha) * 0.5f),
        amplitude_((aHighAlpha - aLowAlpha) * 0.5f),
        time_(aTime) {
    if (!flat_) aGroup.alpha = aUp ? aLowAlpha : aHighAlpha;
    // An endless pulse (time 0) ignores the registry: it ends with the scheduler or the group.
    followsRegistry = aTime != 0;
  }

  bool stepOn(engine::CanvasGroup& aGroup) {
    if (flat_ || !(time_ == 0 || timePassed_ < time_)) return false;
    const float phase = (timePassed_ + d_ * repeatTime_ * 0.25f) / repeatTime_;
    aGroup.alpha = middle_ + std::sin(2 * std::numbers::pi_v<float> * phase) * amplitude_;
    timePassed_ += clock_->deltaTime();
    return true;
  }

 private:
  const engine::Time* clock_;
  const float repeatTime_;
  const bool flat_;  // low not below high: nothing to pulse
  const float d_;
  const float middle_;
  const float amplitude_;
  const float time_;
  float timePassed_ = 0;
};

// Follows the curve from the volume found at the start; the last step's value stays, as there is
// no end write here.
class FadeVolumeSteps final : public TweenOn<engine::AudioSource, FadeVolumeSteps> {
 public:
  FadeVolumeSteps(const engine::Time& aClock, const engine::AudioSource& aSource, float aTime,
                  float aVolume, TweenCurve aCurve)
      : TweenOn(Rate::EndOfFrame),
        start_(aSource.volume),
        volume_(aVolume),
        progress_(aClock, aTime, std::move(aCurve), TweenProgress::Fraction::Clamped) {}

  bool stepOn(engine::AudioSource& aSource) {
    if (!progress_.running()) return false;
    progress_.advance();
    aSource.volume = lerpTo(start_, volume_, progress_.eased());
    return true;
  }

 private:
  const float start_;
  const float volume_;
  TweenProgress progress_;
};

}  // namespace

void Juice::FadeGroup(engine::CanvasGroup* aGroup, float aTime, float aTarget, bool aScaledTime,
                      Action aCallback) {
  if (shortcut(aGroup, "FadeGroup", aTime, aCallback, [&] { aGroup->alpha = aTarget; })) return;
  startTween(aGroup, "FadeGroup", std::move(aCallback), [&] {
    return std::make_unique<FadeGroupSteps>(app().time(), *aGroup, aTime, aTarget, aScaledTime);
  });
}

void Juice::PulseGroup(engine::CanvasGroup* aGroup, float aRepeatTime, float aLowAlpha,
                       float aHighAlpha, bool aUp, float aTime) {
  if (!accepts(aGroup, "PulseGroup")) return;
  // Written as a negation so that NaN is refused too; an infinite period would give infinity
  // divided by infinity.
  if (!(aRepeatTime > 0) || !std::isfinite(aRepeatTime)) {
    // The wave divides by its period: without one the opacity would become NaN.
    engine::log::warning("Juice.PulseGroup: the period must be above 0; nothing happens");
    return;
  }
  // No callback is passed, and a negative aTime becomes 0, which pulses without a time limit.
  startTween(aGroup, "PulseGroup", {}, [&] {
    return std::make_unique<PulseSteps>(app().time(), *aGroup, aRepeatTime,
                                        engine::clamp01(aLowAlpha), engine::clamp01(aHighAlpha),
                                        aUp, std::max(aTime, 0.0f));
  });
}

void Juice::Blink(engine::CanvasGroup* aGroup, int aNumPulses, float aTimeBetweenPulses,
                  float aTimeLitUp, Action aCallback) {
  // The group is admitted once for the whole sequence; the later pulses go through BlinkGroup,
  // which does not ask again.
  if (!admit(aGroup, "Blink")) return;
  BlinkGroup(aGroup, aNumPulses, aTimeBetweenPulses, aTimeLitUp, std::move(aCallback));
}

// aNumPulses counts down to 0: three pulses of 0.2 lit and 0.1 dark add up to 0.9 of waiting
// before aCallback runs.
void Juice::BlinkGroup(engine::Handle<engine::CanvasGroup> aGroup, int aNumPulses,
                       float aTimeBetweenPulses, float aTimeLitUp, Action aCallback) {
  if (aNumPulses == 0) {
    // Releases every registration of the group, other tweens' included.
    DeregisterObject(aGroup.any());
    if (aCallback) aCallback();
    return;
  }
  // Lit, then dark, then the next pulse; a group gone meanwhile ends the sequence silently.
  Delay(aTimeLitUp, [this, aGroup, aNumPulses, aTimeBetweenPulses, aTimeLitUp,
                     aCallback = std::move(aCallback)] {
    if (!aGroup) return;
    // The first lit phase keeps the opacity the group came with, since nothing is written before
    // this; each finished pulse leaves it at 1.
    aGroup->alpha = 0;
    Delay(aTimeBetweenPulses,
          [this, aGroup, aNumPulses, aTimeBetweenPulses, aTimeLitUp, aCallback] {
            if (!aGroup) return;
            aGroup->alpha = 1;
            BlinkGroup(aGroup, aNumPulses - 1, aTimeBetweenPulses, aTimeLitUp, aCallback);
          });
  });
}

void Juice::FadeVolume(engine::AudioSource* aSource, float aTime, float aVolume,
                       OptionalCurve aCurve, Action aCallback) {
  startTween(aSource, "FadeVolume", std::move(aCallback), [&] {
    return std::make_unique<FadeVolumeSteps>(app().time(), *aSource, aTime, aVolume,
                                             curveOr(aCurve));
  });
}

void Juice::FadeSprite(engine::SpriteRenderer* aSprite, float aTime, float aTarget,
                       bool aScaledTime, Action aCallback) {
  if (shortcut(aSprite, "FadeSprite", aTime, aCallback, [&] { aSprite->color.w = aTarget; })) {
    return;
  }
  startTween(aSprite, "FadeSprite", std::move(aCallback), [&] {
    return std::make_unique<FadeSpriteSteps>(app().time(), *aSprite, aTime, aTarget, aScaledTime);
  });
}

}  // namespace tween
