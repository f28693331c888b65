#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/events/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

/// This frame's time step on the chosen clock.
float frameTime(const engine::App& app, bool aScaledTime) {
  return aScaledTime ? app.time().deltaTime() : app.time().unscaledDeltaTime();
}

}  // namespace

void Juice::FadeGroup(engine::CanvasGroup* aGroup, float aTime, float aTarget, bool aScaledTime,
                      Action aCallback) {
  if (!targetPresent(aGroup, "FadeGroup")) return;
  if (aTime <= 0) {
    aGroup->alpha = aTarget;
    queue(std::move(aCallback));
    return;
  }
  const TweenRegistry::Id id = registerTween(aGroup, "FadeGroup");
  if (!id) return;
  startRoutine(CoFadeGroup(id, aGroup, aTime, aTarget, aScaledTime, std::move(aCallback)));
}

engine::Routine Juice::CoFadeGroup(TweenRegistry::Id aID,
                                   engine::Handle<engine::CanvasGroup> aGroup, float aTime,
                                   float aTarget, bool aScaledTime, Action aCallback) {
  const engine::AnyHandle target = aGroup.any();
  aTarget = engine::clamp01(aTarget);
  // A straight ramp over the frame times actually passed.
  const float m = (aTarget - aGroup->alpha) / aTime;
  const float b = aGroup->alpha;
  float timePassed = 0;
  while (stillRegistered(target, aID) && timePassed < aTime) {
    aGroup->alpha = timePassed * m + b;
    timePassed += frameTime(app(), aScaledTime);
    co_await engine::EndOfFrame{};
  }
  if (aGroup) aGroup->alpha = aTarget;
  finish(target, aID, std::move(aCallback));
}

void Juice::PulseGroup(engine::CanvasGroup* aGroup, float aRepeatTime, float aLowAlpha,
                       float aHighAlpha, bool aUp, float aTime) {
  if (!targetPresent(aGroup, "PulseGroup")) return;
  if (!(aRepeatTime > 0) || !std::isfinite(aRepeatTime)) {
    // The wave divides by its period: without one the opacity would become NaN.
    engine::log::warning("Juice.PulseGroup: the period must be above 0; nothing happens");
    return;
  }
  const TweenRegistry::Id id = registerTween(aGroup, "PulseGroup");
  if (!id) return;
  startRoutine(CoPulseGroup(id, aGroup, aRepeatTime, engine::clamp01(aLowAlpha),
                            engine::clamp01(aHighAlpha), aUp, std::max(aTime, 0.0f)));
}

engine::Routine Juice::CoPulseGroup(TweenRegistry::Id aID,
                                    engine::Handle<engine::CanvasGroup> aGroup, float aRepeatTime,
                                    float aLowAlpha, float aHighAlpha, bool aUp, float aTime) {
  const engine::AnyHandle target = aGroup.any();
  if (aLowAlpha >= aHighAlpha) {
    finish(target, aID, {});
    co_return;
  }
  aGroup->alpha = aUp ? aLowAlpha : aHighAlpha;
  const float d = aUp ? -1.0f : 1.0f;
  const float middle = (aHighAlpha + aLowAlpha) * 0.5f;
  const float amplitude = (aHighAlpha - aLowAlpha) * 0.5f;
  float timePassed = 0;
  // An endless pulse (time 0) ignores the registry: it ends with this component or the group.
  while (aGroup && ((stillRegistered(target, aID) && timePassed < aTime) || aTime == 0)) {
    const float phase = (timePassed + d * aRepeatTime * 0.25f) / aRepeatTime;
    aGroup->alpha = middle + std::sin(2 * std::numbers::pi_v<float> * phase) * amplitude;
    timePassed += app().time().deltaTime();
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, {});
}

void Juice::Blink(engine::CanvasGroup* aGroup, int aNumPulses, float aTimeBetweenPulses,
                  float aTimeLitUp, Action aCallback) {
  if (!targetPresent(aGroup, "Blink")) return;
  if (!registerTween(aGroup, "Blink")) return;
  BlinkGroup(aGroup, aNumPulses, aTimeBetweenPulses, aTimeLitUp, std::move(aCallback));
}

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
  if (!targetPresent(aSource, "FadeVolume")) return;
  const TweenRegistry::Id id = registerTween(aSource, "FadeVolume");
  if (!id) return;
  startRoutine(CoFadeVolume(id, aSource, aTime, aVolume, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoFadeVolume(TweenRegistry::Id aID,
                                    engine::Handle<engine::AudioSource> aSource, float aTime,
                                    float aVolume, TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aSource.any();
  const TweenClock clock(app().time(), aTime);
  const float start = aSource->volume;
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.clampedFraction();
    aSource->volume = lerpTo(start, aVolume, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::FadeSprite(engine::SpriteRenderer* aSprite, float aTime, float aTarget,
                       bool aScaledTime, Action aCallback) {
  if (!targetPresent(aSprite, "FadeSprite")) return;
  if (aTime <= 0) {
    aSprite->color.w = aTarget;
    queue(std::move(aCallback));
    return;
  }
  const TweenRegistry::Id id = registerTween(aSprite, "FadeSprite");
  if (!id) return;
  startRoutine(CoFadeSprite(id, aSprite, aTime, aTarget, aScaledTime, std::move(aCallback)));
}

engine::Routine Juice::CoFadeSprite(TweenRegistry::Id aID,
                                    engine::Handle<engine::SpriteRenderer> aSprite, float aTime,
                                    float aTarget, bool aScaledTime, Action aCallback) {
  const engine::AnyHandle target = aSprite.any();
  const engine::vec4 startColor = aSprite->color;
  const float ramped = engine::clamp01(aTarget);
  const float m = (ramped - startColor.w) / aTime;
  const float b = startColor.w;
  float timePassed = 0;
  while (stillRegistered(target, aID) && timePassed < aTime) {
    aSprite->color.w = timePassed * m + b;
    timePassed += frameTime(app(), aScaledTime);
    co_await engine::EndOfFrame{};
  }
  // Ends on the start colour with the requested opacity as given (the ramp ran to it clamped).
  if (aSprite) aSprite->color = engine::vec4(engine::vec3(startColor), aTarget);
  finish(target, aID, std::move(aCallback));
}

}  // namespace tween
