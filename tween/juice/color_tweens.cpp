#include <utility>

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
  std::string id = RegisterObject(engine::AnyHandle(aImage), "LerpImageColor");
  if (id.empty()) return;
  startRoutine(CoLerpImageColor(std::move(id), aImage, aTime, aTarget, aScaledTime,
                                aCurve ? *aCurve : Curves::Linear(), std::move(aCallback)));
}

engine::Routine Juice::CoLerpImageColor(std::string aID, engine::Handle<engine::Image> aImage,
                                        float aTime, engine::vec4 aTarget, bool aScaledTime,
                                        EasingCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aImage.any();
  const double startTime = clock(aScaledTime);
  const engine::vec4 start = aImage->color;
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clampedFractionSince(clock(aScaledTime), startTime, aTime);
    aImage->color = lerpTo(start, aTarget, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  if (aImage) aImage->color = aTarget;
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::LerpSpriteColor(engine::SpriteRenderer* aSprite, float aTime, engine::vec4 aTarget,
                            bool aScaledTime, OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aSprite, "LerpSpriteColor")) return;
  if (aTime <= 0) {
    aSprite->color = aTarget;
    queue(std::move(aCallback));
    return;
  }
  std::string id = RegisterObject(engine::AnyHandle(aSprite), "LerpSpriteColor");
  if (id.empty()) return;
  startRoutine(CoLerpSpriteColor(std::move(id), aSprite, aTime, aTarget, aScaledTime,
                                 aCurve ? *aCurve : Curves::Linear(), std::move(aCallback)));
}

engine::Routine Juice::CoLerpSpriteColor(std::string aID,
                                         engine::Handle<engine::SpriteRenderer> aSprite,
                                         float aTime, engine::vec4 aTarget, bool aScaledTime,
                                         EasingCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aSprite.any();
  const double startTime = clock(aScaledTime);
  const engine::vec4 start = aSprite->color;
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clampedFractionSince(clock(aScaledTime), startTime, aTime);
    aSprite->color = lerpTo(start, aTarget, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  if (aSprite) aSprite->color = aTarget;
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::LerpMaterialProptery(engine::Material* aMaterial, float aTime,
                                 MaterialPropertyType aPropertyType, std::string aPropertyName,
                                 engine::vec4 aTargetColor, float aTargetFloat, bool aScaledTime,
                                 OptionalCurve aCurve, Action aCallback, bool aAllowMultiple) {
  if (!targetPresent(aMaterial, "LerpMaterialProptery")) return;
  const engine::AnyHandle material(aMaterial);
  if (aAllowMultiple && ObjectRegistered(material)) return;
  std::string id = RegisterObject(material, "LerpMaterialProptery");
  if (id.empty()) return;
  startRoutine(CoLerpMaterialProptery(
      std::move(id), aMaterial, aTime, aPropertyType, std::move(aPropertyName), aTargetColor,
      aTargetFloat, aScaledTime, aCurve ? *aCurve : Curves::Linear(), std::move(aCallback)));
}

engine::Routine Juice::CoLerpMaterialProptery(std::string aID,
                                              engine::Handle<engine::Material> aMaterial,
                                              float aTime, MaterialPropertyType aPropertyType,
                                              std::string aPropertyName, engine::vec4 aTargetColor,
                                              float aTargetFloat, bool aScaledTime,
                                              EasingCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aMaterial.any();
  const double startTime = clock(aScaledTime);
  // A property the material does not have yet starts from zero, and the tween creates it.
  float startFloat = 0;
  engine::vec4 startColor(0);
  if (aPropertyType == MaterialPropertyType::Float) {
    startFloat = aMaterial->floats[aPropertyName];
  } else if (aPropertyType == MaterialPropertyType::Color) {
    startColor = aMaterial->colors[aPropertyName];
  }
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clampedFractionSince(clock(aScaledTime), startTime, aTime);
    const float eased = aCurve.evaluate(percentCompleted);
    if (aPropertyType == MaterialPropertyType::Float) {
      aMaterial->floats[aPropertyName] = lerpTo(startFloat, aTargetFloat, eased);
    } else if (aPropertyType == MaterialPropertyType::Color) {
      aMaterial->colors[aPropertyName] = lerpTo(startColor, aTargetColor, eased);
    }
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

}  // namespace tween
