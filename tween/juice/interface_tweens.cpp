#include <cmath>
#include <utility>

#include "engine/app/app.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

/// Sets the rectangle's size along one axis (0: width, 1: height) without moving its anchors.
void setSizeWithCurrentAnchors(engine::RectTransform& rect, int axis, float size) {
  const float anchorSpan = rect.size()[axis] - rect.sizeDelta[axis];
  rect.sizeDelta[axis] = size - anchorSpan;
}

}  // namespace

void Juice::Tween(engine::RectTransform* aRect, float aTime, engine::vec2 aDistance,
                  OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aRect, "Tween")) return;
  const TweenRegistry::Id id = registerTween(aRect, "Tween");
  if (!id) return;
  startRoutine(CoTween(id, aRect, aTime, aDistance, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoTween(TweenRegistry::Id aID, RectHandle aRect, float aTime,
                               engine::vec2 aDistance, TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aRect.any();
  const TweenClock clock(app().time(), aTime);
  const engine::vec2 startPos = aRect->anchoredPosition();
  const engine::vec2 targetPos = startPos + aDistance;
  float percentCompleted = 0;
  // No final write: the slide ends as soon as it is within half a unit of its end.
  while (stillRegistered(target, aID) &&
         glm::distance(aRect->anchoredPosition(), targetPos) > 0.5f && percentCompleted < 1) {
    percentCompleted = clock.fraction();
    aRect->setAnchoredPosition(lerpTo(startPos, targetPos, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::Stretch(engine::RectTransform* aRect, float aTime, engine::vec2 aSize,
                    OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aRect, "Stretch")) return;
  const TweenRegistry::Id id = registerTween(aRect, "Stretch");
  if (!id) return;
  startRoutine(CoStretch(id, aRect, aTime, aSize, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoStretch(TweenRegistry::Id aID, RectHandle aRect, float aTime,
                                 engine::vec2 aSize, TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aRect.any();
  const TweenClock clock(app().time(), aTime);
  const engine::vec2 startSize = aRect->sizeDelta;
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.fraction();
    const float eased = aCurve.evaluate(percentCompleted);
    for (int axis = 0; axis < 2; ++axis) {
      // -1 or less marks an axis to leave alone.
      if (aSize[axis] > -1) {
        setSizeWithCurrentAnchors(*aRect, axis, lerpTo(startSize[axis], aSize[axis], eased));
      }
    }
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::RotateRect(engine::RectTransform* aRect, float aTime, engine::vec3 aRotationAmount,
                       int /*aDirection: no meaning has ever been given to it*/,
                       OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aRect, "RotateRect")) return;
  const TweenRegistry::Id id = registerTween(aRect, "RotateRect");
  if (!id) return;
  startRoutine(
      CoRotateRect(id, aRect, aTime, aRotationAmount, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoRotateRect(TweenRegistry::Id aID, RectHandle aRect, float aTime,
                                    engine::vec3 aRotationAmount, TweenCurve aCurve,
                                    Action aCallback) {
  const engine::AnyHandle target = aRect.any();
  const engine::quat startRot = aRect->rotation();
  const engine::quat targetRot = startRot * engine::fromEuler(aRotationAmount);
  const TweenClock clock(app().time(), aTime);
  float percentCompleted = 0;
  // Its own ID, like every other tween (see CoRotate).
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.fraction();
    aRect->setRotation(engine::slerp(startRot, targetRot, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::MoveSlider(engine::Slider* aSlider, float aTime, float aTargetValue,
                       OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aSlider, "MoveSlider")) return;
  const TweenRegistry::Id id = registerTween(aSlider, "MoveSlider");
  if (!id) return;
  startRoutine(
      CoSlideSlider(id, aSlider, aTime, aTargetValue, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoSlideSlider(TweenRegistry::Id aID, engine::Handle<engine::Slider> aSlider,
                                     float aTime, float aTargetValue, TweenCurve aCurve,
                                     Action aCallback) {
  const engine::AnyHandle target = aSlider.any();
  const TweenClock clock(app().time(), aTime);
  const float start = aSlider->value();
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && std::abs(aSlider->value() - aTargetValue) > 0.01f &&
         percentCompleted < 1) {
    percentCompleted = clock.fraction();
    aSlider->setValue(lerpTo(start, aTargetValue, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::FillImage(engine::Image* aImage, float aTime, float aTargetValue, OptionalCurve aCurve,
                      Action aCallback) {
  if (!targetPresent(aImage, "FillImage")) return;
  const TweenRegistry::Id id = registerTween(aImage, "FillImage");
  if (!id) return;
  // Starts at the end of this frame; with the image as the caller it never starts on an image
  // destroyed before then.
  engine::Handle<engine::Image> image(aImage);
  NextFrame(
      [this, id, image, aTime, aTargetValue, curve = curveOr(aCurve),
       callback = std::move(aCallback)]() mutable {
        startRoutine(
            CoFillImage(id, image, aTime, aTargetValue, std::move(curve), std::move(callback)));
      },
      aImage);
}

engine::Routine Juice::CoFillImage(TweenRegistry::Id aID, engine::Handle<engine::Image> aImage,
                                   float aTime, float aTargetValue, TweenCurve aCurve,
                                   Action aCallback) {
  const engine::AnyHandle target = aImage.any();
  const TweenClock clock(app().time(), aTime);
  const float start = aImage->fillAmount;
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && std::abs(aImage->fillAmount - aTargetValue) > 0.01f &&
         percentCompleted < 1) {
    percentCompleted = clock.fraction();
    aImage->fillAmount = lerpTo(start, aTargetValue, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::ResizeLayoutElement(engine::LayoutElement* aElement, float aSize, float aTime,
                                OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aElement, "ResizeLayoutElement")) return;
  const TweenRegistry::Id id = registerTween(aElement, "ResizeLayoutElement");
  if (!id) return;
  startRoutine(
      CoResizeElementVertical(id, aElement, aSize, aTime, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoResizeElementVertical(TweenRegistry::Id aID,
                                               engine::Handle<engine::LayoutElement> aElement,
                                               float aSize, float aTime, TweenCurve aCurve,
                                               Action aCallback) {
  const engine::AnyHandle target = aElement.any();
  const TweenClock clock(app().time(), aTime);
  const float start = aElement->minHeight;
  float percentCompleted = 0;
  while (stillRegistered(target, aID) && std::abs(aElement->minHeight - aSize) > 0.5f &&
         percentCompleted < 1) {
    percentCompleted = clock.fraction();
    aElement->minHeight = lerpTo(start, aSize, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

}  // namespace tween
