#include <cmath>
#include <utility>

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
  std::string id = RegisterObject(engine::AnyHandle(aRect), "Tween");
  if (id.empty()) return;
  startRoutine(CoTween(std::move(id), aRect, aTime, aDistance, aCurve ? *aCurve : Curves::Linear(),
                       std::move(aCallback)));
}

engine::Routine Juice::CoTween(std::string aID, RectHandle aRect, float aTime,
                               engine::vec2 aDistance, EasingCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aRect.any();
  const double startTime = clock();
  const engine::vec2 startPos = aRect->anchoredPosition();
  const engine::vec2 targetPos = startPos + aDistance;
  float percentCompleted = 0;
  // No final write: the slide ends as soon as it is within half a unit of its end.
  while (ObjectRegistered(target, aID) &&
         glm::distance(aRect->anchoredPosition(), targetPos) > 0.5f && percentCompleted < 1) {
    percentCompleted = fractionSince(clock(), startTime, aTime);
    aRect->setAnchoredPosition(
        lerpTo(startPos, targetPos, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::Stretch(engine::RectTransform* aRect, float aTime, engine::vec2 aSize,
                    OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aRect, "Stretch")) return;
  std::string id = RegisterObject(engine::AnyHandle(aRect), "Stretch");
  if (id.empty()) return;
  startRoutine(CoStretch(std::move(id), aRect, aTime, aSize, aCurve ? *aCurve : Curves::Linear(),
                         std::move(aCallback)));
}

engine::Routine Juice::CoStretch(std::string aID, RectHandle aRect, float aTime, engine::vec2 aSize,
                                 EasingCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aRect.any();
  const double startTime = clock();
  const engine::vec2 startSize = aRect->sizeDelta;
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = fractionSince(clock(), startTime, aTime);
    const float eased = aCurve.evaluate(percentCompleted);
    for (int axis = 0; axis < 2; ++axis) {
      // -1 or less marks an axis to leave alone.
      if (aSize[axis] > -1) {
        setSizeWithCurrentAnchors(*aRect, axis, lerpTo(startSize[axis], aSize[axis], eased));
      }
    }
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::RotateRect(engine::RectTransform* aRect, float aTime, engine::vec3 aRotationAmount,
                       int /*aDirection: no meaning has ever been given to it*/,
                       OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aRect, "RotateRect")) return;
  std::string id = RegisterObject(engine::AnyHandle(aRect), "RotateRect");
  if (id.empty()) return;
  startRoutine(CoRotateRect(std::move(id), aRect, aTime, aRotationAmount,
                            aCurve ? *aCurve : Curves::Linear(), std::move(aCallback)));
}

engine::Routine Juice::CoRotateRect(std::string aID, RectHandle aRect, float aTime,
                                    engine::vec3 aRotationAmount, EasingCurve aCurve,
                                    Action aCallback) {
  const engine::AnyHandle target = aRect.any();
  const engine::quat startRot = aRect->rotation();
  const engine::quat targetRot = startRot * engine::fromEuler(aRotationAmount);
  const double startTime = clock();
  float percentCompleted = 0;
  // Its own ID, like every other tween (see CoRotate).
  while (ObjectRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = fractionSince(clock(), startTime, aTime);
    aRect->setRotation(engine::slerp(startRot, targetRot, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::MoveSlider(engine::Slider* aSlider, float aTime, float aTargetValue,
                       OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aSlider, "MoveSlider")) return;
  std::string id = RegisterObject(engine::AnyHandle(aSlider), "MoveSlider");
  if (id.empty()) return;
  startRoutine(CoSlideSlider(std::move(id), aSlider, aTime, aTargetValue,
                             aCurve ? *aCurve : Curves::Linear(), std::move(aCallback)));
}

engine::Routine Juice::CoSlideSlider(std::string aID, engine::Handle<engine::Slider> aSlider,
                                     float aTime, float aTargetValue, EasingCurve aCurve,
                                     Action aCallback) {
  const engine::AnyHandle target = aSlider.any();
  const double startTime = clock();
  const float start = aSlider->value();
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && std::abs(aSlider->value() - aTargetValue) > 0.01f &&
         percentCompleted < 1) {
    percentCompleted = fractionSince(clock(), startTime, aTime);
    aSlider->setValue(lerpTo(start, aTargetValue, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::FillImage(engine::Image* aImage, float aTime, float aTargetValue, OptionalCurve aCurve,
                      Action aCallback) {
  if (!targetPresent(aImage, "FillImage")) return;
  std::string id = RegisterObject(engine::AnyHandle(aImage), "FillImage");
  if (id.empty()) return;
  // Starts at the end of this frame; with the image as the caller it never starts on an image
  // destroyed before then.
  engine::Handle<engine::Image> image(aImage);
  NextFrame(
      [this, id = std::move(id), image, aTime, aTargetValue,
       curve = aCurve ? *aCurve : Curves::Linear(), callback = std::move(aCallback)]() mutable {
        startRoutine(CoFillImage(std::move(id), image, aTime, aTargetValue, std::move(curve),
                                 std::move(callback)));
      },
      aImage);
}

engine::Routine Juice::CoFillImage(std::string aID, engine::Handle<engine::Image> aImage,
                                   float aTime, float aTargetValue, EasingCurve aCurve,
                                   Action aCallback) {
  const engine::AnyHandle target = aImage.any();
  const double startTime = clock();
  const float start = aImage->fillAmount;
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && std::abs(aImage->fillAmount - aTargetValue) > 0.01f &&
         percentCompleted < 1) {
    percentCompleted = fractionSince(clock(), startTime, aTime);
    aImage->fillAmount = lerpTo(start, aTargetValue, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

void Juice::ResizeLayoutElement(engine::LayoutElement* aElement, float aSize, float aTime,
                                OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aElement, "ResizeLayoutElement")) return;
  std::string id = RegisterObject(engine::AnyHandle(aElement), "ResizeLayoutElement");
  if (id.empty()) return;
  startRoutine(CoResizeElementVertical(std::move(id), aElement, aSize, aTime,
                                       aCurve ? *aCurve : Curves::Linear(), std::move(aCallback)));
}

engine::Routine Juice::CoResizeElementVertical(std::string aID,
                                               engine::Handle<engine::LayoutElement> aElement,
                                               float aSize, float aTime, EasingCurve aCurve,
                                               Action aCallback) {
  const engine::AnyHandle target = aElement.any();
  const double startTime = clock();
  const float start = aElement->minHeight;
  float percentCompleted = 0;
  while (ObjectRegistered(target, aID) && std::abs(aElement->minHeight - aSize) > 0.5f &&
         percentCompleted < 1) {
    percentCompleted = fractionSince(clock(), startTime, aTime);
    aElement->minHeight = lerpTo(start, aSize, aCurve.evaluate(percentCompleted));
    co_await engine::EndOfFrame{};
  }
  DeregisterObject(target, aID, std::move(aCallback));
}

}  // namespace tween
