/*
 * Blends colours of images and sprites, and colours or floats of materials, from the value found
 * at the start to a given target. Each public method hands startTween a lambda that builds a steps
 * object; that object records the start value in its constructor and writes a fresh blend of start
 * and target on each step. The image and sprite methods first offer the direct write of the target
 * to shortcut, and go no further when it returns true. The lambdas refer to the caller's
 * parameters, so they are valid only during the call.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "tween/juice/juice.h"
#include "tween/juice/running_tween.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

using Rate = RunningTween::Rate;

using Fraction = TweenProgress::Fraction;

/// LerpImageColor and LerpSpriteColor: a colour blended to its target, which it ends on exactly.
template <class Target>
class ColorSteps final : public TweenOn<Target, ColorSteps<Target>> {
 public:
  ColorSteps(const engine::Time& aClock, const Target& aTarget, float aTime, engine::vec4 aColor,
             bool aScaledTime, TweenCurve aCurve)
      : TweenOn<Target, ColorSteps>(Rate::EndOfFrame),
        start_(aTarget.color),
        color_(aColor),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Clamped, aScaledTime) {}

  // Tests before it advances: false means this call wrote nothing, and true means it wrote a
  // colour.
  bool stepOn(Target& aTarget) {
    if (!progress_.running()) return false;
    progress_.advance();
    aTarget.color = lerpTo(start_, color_, progress_.eased());
    return true;
  }
  void endOn(Target& aTarget) { aTarget.color = color_; }

 private:
  // Blending runs from this stored colour and not from the current one, so rounding does not build
  // up from step to step, and a colour written by other code in between is replaced at the next
  // step.
  const engine::vec4 start_;
  const engine::vec4 color_;
  TweenProgress progress_;
};

// Moves one named property of a material, a float or a colour as type_ says. It has no end write
// of its own, so the property keeps the value of the last step.
class MaterialSteps final : public TweenOn<engine::Material, MaterialSteps> {
 public:
  using Type = Juice::MaterialPropertyType;

  MaterialSteps(const engine::Time& aClock, engine::Material& aMaterial, float aTime, Type aType,
                std::string aName, engine::vec4 aTargetColor, float aTargetFloat, bool aScaledTime,
                TweenCurve aCurve)
      : TweenOn(Rate::EndOfFrame),
        type_(aType),
        name_(std::move(aName)),
        targetColor_(aTargetColor),
        targetFloat_(aTargetFloat),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Clamped, aScaledTime) {
    // A property the material does not have yet starts from zero, and the tween creates it.
    if (type_ == Type::Float) {
      startFloat_ = aMaterial.floats[name_];
    } else if (type_ == Type::Color) {
      startColor_ = aMaterial.colors[name_];
    }
  }

  // Looks the property up by name on each step, so no reference into the material's containers is
  // kept between steps.
  bool stepOn(engine::Material& aMaterial) {
    if (!progress_.running()) return false;
    progress_.advance();
    const float eased = progress_.eased();
    if (type_ == Type::Float) {
      aMaterial.floats[name_] = lerpTo(startFloat_, targetFloat_, eased);
    } else if (type_ == Type::Color) {
      aMaterial.colors[name_] = lerpTo(startColor_, targetColor_, eased);
    }
    return true;
  }

 private:
  const Type type_;
  const std::string name_;
  const engine::vec4 targetColor_;
  const float targetFloat_;
  TweenProgress progress_;
  float startFloat_ = 0;
  engine::vec4 startColor_{0};
};

}  // namespace

void Juice::LerpImageColor(engine::Image* aImage, float aTime, engine::vec4 aTarget,
                           bool aScaledTime, OptionalCurve aCurve, Action aCallback) {
  if (shortcut(aImage, "LerpImageColor", aTime, aCallback, [&] { aImage->color = aTarget; })) {
    return;
  }
  startTween(aImage, "LerpImageColor", std::move(aCallback), [&] {
    return std::make_unique<ColorSteps<engine::Image>>(app().time(), *aImage, aTime, aTarget,
                                                       aScaledTime, curveOr(aCurve));
  });
}

void Juice::LerpSpriteColor(engine::SpriteRenderer* aSprite, float aTime, engine::vec4 aTarget,
                            bool aScaledTime, OptionalCurve aCurve, Action aCallback) {
  if (shortcut(aSprite, "LerpSpriteColor", aTime, aCallback, [&] { aSprite->color = aTarget; })) {
    return;
  }
  startTween(aSprite, "LerpSpriteColor", std::move(aCallback), [&] {
    return std::make_unique<ColorSteps<engine::SpriteRenderer>>(
        app().time(), *aSprite, aTime, aTarget, aScaledTime, curveOr(aCurve));
  });
}

// Only the target that matches aPropertyType is used: for Float the colour is ignored, for Color
// the float.
void Juice::LerpMaterialProptery(engine::Material* aMaterial, float aTime,
                                 MaterialPropertyType aPropertyType, std::string aPropertyName,
                                 engine::vec4 aTargetColor, float aTargetFloat, bool aScaledTime,
                                 OptionalCurve aCurve, Action aCallback, bool aAllowMultiple) {
  if (!accepts(aMaterial, "LerpMaterialProptery")) return;
  if (aAllowMultiple && ObjectRegistered(engine::AnyHandle(aMaterial))) return;
  startTween(aMaterial, "LerpMaterialProptery", std::move(aCallback), [&] {
    // Moves the name out of the parameter, so the lambda can build the steps only once.
    return std::make_unique<MaterialSteps>(app().time(), *aMaterial, aTime, aPropertyType,
                                           std::move(aPropertyName), aTargetColor, aTargetFloat,
                                           aScaledTime, curveOr(aCurve));
  });
}

}  // namespace tween
