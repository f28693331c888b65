/*
 * Moves and resizes interface elements: the position or size of a rectangle, a slider's value, an
 * image's fill and a layout element's minimum height. Each steps object stores the start value
 * when it is built and writes a blend of start and target on each step, until its progress stops
 * running; the slide and the single-float tweens also stop once the value is close enough to its
 * target. FillImage alone waits: it is admitted at once and builds its steps in the next frame,
 * while the others build them through startTween.
 */
#include <cmath>
#include <memory>
#include <utility>

#include "engine/app/app.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tween/juice/juice.h"
#include "tween/juice/running_tween.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

using Rate = RunningTween::Rate;

/// Sets the rectangle's size along one axis (0: width, 1: height) without moving its anchors.
void setSizeWithCurrentAnchors(engine::RectTransform& rect, int axis, float size) {
  // The size is the anchor span plus sizeDelta: at width 300 with a delta of -20 the span is 320,
  // so a width of 400 needs a delta of 80.
  const float anchorSpan = rect.size()[axis] - rect.sizeDelta[axis];
  rect.sizeDelta[axis] = size - anchorSpan;
}

using Fraction = TweenProgress::Fraction;

class TweenSteps final : public TweenOn<engine::RectTransform, TweenSteps> {
 public:
  TweenSteps(const engine::Time& aClock, const engine::RectTransform& aRect, float aTime,
             engine::vec2 aDistance, TweenCurve aCurve)
      : TweenOn(Rate::EndOfFrame),
        startPos_(aRect.anchoredPosition()),
        targetPos_(startPos_ + aDistance),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Unclamped) {}

  bool stepOn(engine::RectTransform& aRect) {
    // No final write: the slide ends as soon as it is within half a unit of its end.
    if (!(glm::distance(aRect.anchoredPosition(), targetPos_) > 0.5f && progress_.running())) {
      return false;
    }
    progress_.advance();
    aRect.setAnchoredPosition(lerpTo(startPos_, targetPos_, progress_.eased()));
    return true;
  }

 private:
  // Must stay ahead of targetPos_, whose initialiser adds the distance to it.
  const engine::vec2 startPos_;
  const engine::vec2 targetPos_;
  TweenProgress progress_;
};

class StretchSteps final : public TweenOn<engine::RectTransform, StretchSteps> {
 public:
  StretchSteps(const engine::Time& aClock, const engine::RectTransform& aRect, float aTime,
               engine::vec2 aSize, TweenCurve aCurve)
      : TweenOn(Rate::EndOfFrame),
        // The size itself, which the steps write: with stretched anchors it differs from the
        // size delta.
        startSize_(aRect.size()),
        size_(aSize),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Unclamped) {}

  bool stepOn(engine::RectTransform& aRect) {
    if (!progress_.running()) return false;
    progress_.advance();
    const float eased = progress_.eased();
    for (int axis = 0; axis < 2; ++axis) {
      // -1 or less marks an axis to leave alone.
      if (size_[axis] > -1) {
        // With size_ (200, -1) only the width changes. The helper measures the anchor span anew on
        // each call, so a span that changed between steps is taken into account.
        setSizeWithCurrentAnchors(aRect, axis, lerpTo(startSize_[axis], size_[axis], eased));
      }
    }
    return true;
  }

 private:
  const engine::vec2 startSize_;
  const engine::vec2 size_;
  TweenProgress progress_;
};

/// MoveSlider, FillImage and ResizeLayoutElement: one float of the target moves towards its
/// value and stops once within `tolerance` of it. `Field` reads and writes it.
template <class Target, class Field>
class ApproachSteps final : public TweenOn<Target, ApproachSteps<Target, Field>> {
 public:
  ApproachSteps(const engine::Time& aClock, const Target& aTarget, float aTime, float aTargetValue,
                float aTolerance, TweenCurve aCurve)
      : TweenOn<Target, ApproachSteps>(Rate::EndOfFrame),
        start_(Field::get(aTarget)),
        targetValue_(aTargetValue),
        tolerance_(aTolerance),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Unclamped) {}

  bool stepOn(Target& aTarget) {
    // Reads the value back from the target, so the test sees what it really holds. A slider at
    // 0.995 on its way to 1 is within 0.01 and stops without a write.
    if (!(std::abs(Field::get(aTarget) - targetValue_) > tolerance_ && progress_.running())) {
      return false;
    }
    progress_.advance();
    Field::set(aTarget, lerpTo(start_, targetValue_, progress_.eased()));
    return true;
  }

 private:
  const float start_;
  const float targetValue_;
  const float tolerance_;
  TweenProgress progress_;
};

// The accessors are static, so ApproachSteps picks them at compile time. The slider goes through
// value() and setValue(), the other two through plain fields.
struct SliderValue {
  static float get(const engine::Slider& s) { return s.value(); }
  static void set(engine::Slider& s, float v) { s.setValue(v); }
};
struct FillAmount {
  static float get(const engine::Image& i) { return i.fillAmount; }
  static void set(engine::Image& i, float v) { i.fillAmount = v; }
};
struct MinimumHeight {
  static float get(const engine::LayoutElement& e) { return e.minHeight; }
  static void set(engine::LayoutElement& e, float v) { e.minHeight = v; }
};

}  // namespace

// aDistance is an offset, not a destination: from (10, 0) a distance of (100, 0) leads towards
// (110, 0).
void Juice::Tween(engine::RectTransform* aRect, float aTime, engine::vec2 aDistance,
                  OptionalCurve aCurve, Action aCallback) {
  startTween(aRect, "Tween", std::move(aCallback), [&] {
    return std::make_unique<TweenSteps>(app().time(), *aRect, aTime, aDistance, curveOr(aCurve));
  });
}

void Juice::Stretch(engine::RectTransform* aRect, float aTime, engine::vec2 aSize,
                    OptionalCurve aCurve, Action aCallback) {
  startTween(aRect, "Stretch", std::move(aCallback), [&] {
    return std::make_unique<StretchSteps>(app().time(), *aRect, aTime, aSize, curveOr(aCurve));
  });
}

void Juice::MoveSlider(engine::Slider* aSlider, float aTime, float aTargetValue,
                       OptionalCurve aCurve, Action aCallback) {
  startTween(aSlider, "MoveSlider", std::move(aCallback), [&] {
    return std::make_unique<ApproachSteps<engine::Slider, SliderValue>>(
        app().time(), *aSlider, aTime, aTargetValue, 0.01f, curveOr(aCurve));
  });
}

void Juice::FillImage(engine::Image* aImage, float aTime, float aTargetValue, OptionalCurve aCurve,
                      Action aCallback) {
  // Admission happens in this call, and the id is carried into the delayed run.
  const TweenRegistry::Id id = admit(aImage, "FillImage");
  if (!id) return;
  // Starts at the end of this frame; with the image as the caller it never starts on an image
  // destroyed before then.
  const engine::Handle<engine::Image> image(aImage);
  NextFrame(
      [this, id, image, aTime, aTargetValue, curve = curveOr(aCurve),
       callback = std::move(aCallback)]() mutable {
        // The steps are built here and not before the wait, so the blend starts from the fill the
        // image has by then. The callback and the curve are moved out, so this lambda can run only
        // once.
        run(id, *image, std::move(callback),
            std::make_unique<ApproachSteps<engine::Image, FillAmount>>(
                app().time(), *image, aTime, aTargetValue, 0.01f, std::move(curve)));
      },
      aImage);
}

// aSize comes before aTime here, while the other methods take the time first; both are floats, so
// swapped arguments would still compile.
void Juice::ResizeLayoutElement(engine::LayoutElement* aElement, float aSize, float aTime,
                                OptionalCurve aCurve, Action aCallback) {
  startTween(aElement, "ResizeLayoutElement", std::move(aCallback), [&] {
    return std::make_unique<ApproachSteps<engine::LayoutElement, MinimumHeight>>(
        app().time(), *aElement, aTime, aSize, 0.5f, curveOr(aCurve));
  });
}

}  // namespace tween
