#include <utility>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/ui/widgets.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_math.h"

namespace tween {

void Juice::LerpImageColor(engine::Image* aImage, float aTime, engine::vec4 aTarget,
                           bool aScaledTime, OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aImage, "LerpImageColor")) return;
  if (aTime <= 0) {
    aImage->color = aTarget;
    queue(std::move(aCallback));
    return;
  }
  const TweenRegistry::Id id = registerTween(aImage, "LerpImageColor");
  if (!id) return;
  startRoutine(CoLerpImageColor(id, aImage, aTime, aTarget, aScaledTime, curveOr(aCurve),
                                std::move(aCallback)));
}

engine::Routine Juice::CoLerpImageColor(TweenRegistry::Id aID, engine::Handle<engine::Image> aImage,
                                        float aTime, engine::vec4 aTarget, bool aScaledTime,
                                        TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aImage.any();
  const TweenClock clock(app().time(), aTime, aScaledTime);
  const engine::vec4 start = aImage->color;
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.clampedFraction();
    aImage->color = lerpTo(start, aTarget, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  if (aImage) aImage->color = aTarget;
  finish(target, aID, std::move(aCallback));
}

void Juice::LerpSpriteColor(engine::SpriteRenderer* aSprite, float aTime, engine::vec4 aTarget,
                            bool aScaledTime, OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aSprite, "LerpSpriteColor")) return;
  if (aTime <= 0) {
    aSprite->color = aTarget;
    queue(std::move(aCallback));
    return;
  }
  const TweenRegistry::Id id = registerTween(aSprite, "LerpSpriteColor");
  if (!id) return;
  startRoutine(CoLerpSpriteColor(id, aSprite, aTime, aTarget, aScaledTime, curveOr(aCurve),
                                 std::move(aCallback)));
}

engine::Routine Juice::CoLerpSpriteColor(TweenRegistry::Id aID,
                                         engine::Handle<engine::SpriteRenderer> aSprite,
                                         float aTime, engine::vec4 aTarget, bool aScaledTime,
                                         TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aSprite.any();
  const TweenClock clock(app().time(), aTime, aScaledTime);
  const engine::vec4 start = aSprite->color;
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.clampedFraction();
    aSprite->color = lerpTo(start, aTarget, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  if (aSprite) aSprite->color = aTarget;
  finish(target, aID, std::move(aCallback));
}

void Juice::LerpMaterialProptery(engine::Material* aMaterial, float aTime,
                                 MaterialPropertyType aPropertyType, std::string aPropertyName,
                                 engine::vec4 aTargetColor, float aTargetFloat, bool aScaledTime,
                                 OptionalCurve aCurve, Action aCallback, bool aAllowMultiple) {
  if (!targetPresent(aMaterial, "LerpMaterialProptery")) return;
  const engine::AnyHandle material(aMaterial);
  if (aAllowMultiple && ObjectRegistered(material)) return;
  const TweenRegistry::Id id = registerTween(aMaterial, "LerpMaterialProptery");
  if (!id) return;
  startRoutine(CoLerpMaterialProptery(id, aMaterial, aTime, aPropertyType, std::move(aPropertyName),
                                      aTargetColor, aTargetFloat, aScaledTime, curveOr(aCurve),
                                      std::move(aCallback)));
}

engine::Routine Juice::CoLerpMaterialProptery(TweenRegistry::Id aID,
                                              engine::Handle<engine::Material> aMaterial,
                                              float aTime, MaterialPropertyType aPropertyType,
                                              std::string aPropertyName, engine::vec4 aTargetColor,
                                              float aTargetFloat, bool aScaledTime,
                                              TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aMaterial.any();
  const TweenClock clock(app().time(), aTime, aScaledTime);
  // A property the material does not have yet starts from zero, and the tween creates it.
  float startFloat = 0;
  engine::vec4 startColor(0);
  if (aPropertyType == MaterialPropertyType::Float) {
    startFloat = aMaterial->floats[aPropertyName];
  } else if (aPropertyType == MaterialPropertyType::Color) {
    startColor = aMaterial->colors[aPropertyName];
  }
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.clampedFraction();
    const float eased = aCurve.evaluate(percentCompleted);
    if (aPropertyType == MaterialPropertyType::Float) {
      aMaterial->floats[aPropertyName] = lerpTo(startFloat, aTargetFloat, eased);
    } else if (aPropertyType == MaterialPropertyType::Color) {
      aMaterial->colors[aPropertyName] = lerpTo(startColor, aTargetColor, eased);
    }
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

}  // namespace tween
