#include <cmath>
#include <memory>
#include <utility>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/log.h"
#include "engine/ui/rect_transform.h"
#include "tween/juice/juice.h"
#include "tween/juice/running_tween.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

using Rate = RunningTween::Rate;

engine::vec3 readPosition(const engine::Transform& t, bool aLocalPos) {
  return aLocalPos ? t.localPosition() : t.position();
}

void writePosition(engine::Transform& t, bool aLocalPos, const engine::vec3& p) {
  if (aLocalPos) {
    t.setLocalPosition(p);
  } else {
    t.setPosition(p);
  }
}

using Fraction = TweenProgress::Fraction;

class MoveToSteps final : public TweenOn<engine::Transform, MoveToSteps> {
 public:
  MoveToSteps(const engine::Time& aClock, const engine::Transform& aTransform, float aTime,
              engine::vec3 aPos, bool aLocalPos, TweenCurve aCurve)
      : TweenOn(Rate::PhysicsStep),
        startPos_(readPosition(aTransform, aLocalPos)),
        pos_(aPos),
        localPos_(aLocalPos),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Clamped) {}

  bool stepOn(engine::Transform& aTransform) {
    if (!progress_.running()) return false;
    progress_.advance();
    writePosition(aTransform, localPos_, lerpTo(startPos_, pos_, progress_.eased()));
    return true;
  }

 private:
  const engine::vec3 startPos_;
  const engine::vec3 pos_;
  const bool localPos_;
  TweenProgress progress_;
};

class ApplyForceSteps final : public TweenOn<engine::Transform, ApplyForceSteps> {
 public:
  ApplyForceSteps(const engine::Time& aClock, const engine::Transform& aTransform, float aTime,
                  engine::vec3 aPos, bool aLocalPos, TweenCurve aCurve)
      : TweenOn(Rate::PhysicsStep),
        startPos_(aTransform.position()),
        lastPos_(startPos_),
        pos_(aPos),
        localPos_(aLocalPos),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Unclamped) {}

  bool stepOn(engine::Transform& aTransform) {
    // Past the end: finish where the last step left it rather than overshoot.
    if (!progress_.running() || progress_.advance() > 1) return false;
    const engine::vec3 moved = aTransform.position() - lastPos_;
    if (glm::dot(moved, moved) >= 1e-10f) {
      // Something else moved the object since the last step: carry the whole path along.
      pos_ += moved;
      startPos_ += moved;
    }
    writePosition(aTransform, localPos_, lerpTo(startPos_, pos_, progress_.eased()));
    lastPos_ = aTransform.position();
    return true;
  }

 private:
  engine::vec3 startPos_;
  engine::vec3 lastPos_;
  engine::vec3 pos_;
  const bool localPos_;
  TweenProgress progress_;
};

class ScaleSteps final : public TweenOn<engine::Transform, ScaleSteps> {
 public:
  ScaleSteps(const engine::Time& aClock, const engine::Transform& aTransform, engine::vec3 aScale,
             float aTime, TweenCurve aCurve)
      : TweenOn(Rate::PhysicsStep),
        startScale_(aTransform.localScale()),
        scale_(aScale),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Clamped) {}

  bool stepOn(engine::Transform& aTransform) {
    if (!progress_.running()) return false;
    progress_.advance();
    // The scale given is the amount added by the end, not the final scale.
    aTransform.setLocalScale(startScale_ + scale_ * progress_.eased());
    return true;
  }

 private:
  const engine::vec3 startScale_;
  const engine::vec3 scale_;
  TweenProgress progress_;
};

class SpinSteps final : public TweenOn<engine::Transform, SpinSteps> {
 public:
  SpinSteps(const engine::Time& aClock, float aTime, float aSpeed, engine::vec3 aAxis,
            TweenCurve aCurve, bool aScaledTime)
      : TweenOn(Rate::PhysicsStep),
        speed_(aSpeed),
        axis_(aAxis),
        // The Euler angle that carries the spin: about the first axis component that is not 0.
        angleIndex_(aAxis.x != 0 ? 0 : (aAxis.y != 0 ? 1 : 2)),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Clamped, aScaledTime) {}

  bool stepOn(engine::Transform& aTransform) {
    if (!progress_.running()) return false;
    progress_.advance();
    const float current = aTransform.eulerAngles()[angleIndex_];
    // The speed is degrees per physics step, scaled by the curve, not degrees per second.
    aTransform.setRotation(engine::angleAxis(current + speed_ * progress_.eased(), axis_));
    return true;
  }

 private:
  const float speed_;
  const engine::vec3 axis_;
  const int angleIndex_;
  TweenProgress progress_;
};

/// Rotate and RotateRect: from the rotation at the start to it followed by Euler angles in the
/// object's own frame, once a frame.
class RotateSteps final : public TweenOn<engine::Transform, RotateSteps> {
 public:
  RotateSteps(const engine::Time& aClock, const engine::Transform& aTransform, float aTime,
              engine::vec3 aRotationAmount, TweenCurve aCurve)
      : TweenOn(Rate::EndOfFrame),
        startRot_(aTransform.rotation()),
        targetRot_(startRot_ * engine::fromEuler(aRotationAmount)),
        progress_(aClock, aTime, std::move(aCurve), Fraction::Unclamped) {}

  bool stepOn(engine::Transform& aTransform) {
    if (!progress_.running()) return false;
    progress_.advance();
    aTransform.setRotation(engine::slerp(startRot_, targetRot_, progress_.eased()));
    return true;
  }

 private:
  const engine::quat startRot_;
  const engine::quat targetRot_;
  TweenProgress progress_;
};

}  // namespace

void Juice::MoveTo(engine::Transform* aTransform, float aTime, engine::vec3 aPos, bool aLocalPos,
                   OptionalCurve aCurve, Action aCallback) {
  // A zero-time move neither registers nor stops a move already running on the transform.
  if (shortcut(aTransform, "MoveTo", aTime, aCallback,
               [&] { writePosition(*aTransform, aLocalPos, aPos); })) {
    return;
  }
  startTween(aTransform, "MoveTo", std::move(aCallback), [&] {
    return std::make_unique<MoveToSteps>(app().time(), *aTransform, aTime, aPos, aLocalPos,
                                         curveOr(aCurve));
  });
}

void Juice::ApplyForce(engine::Transform* aTransform, float aTime, engine::vec3 aPos,
                       bool aLocalPos, OptionalCurve aCurve, Action aCallback) {
  startTween(aTransform, "ApplyForce", std::move(aCallback), [&] {
    return std::make_unique<ApplyForceSteps>(app().time(), *aTransform, aTime, aPos, aLocalPos,
                                             curveOr(aCurve));
  });
}

void Juice::Scale(engine::Transform* aTransform, engine::vec3 aScale, float aTime,
                  OptionalCurve aCurve, Action aCallback) {
  startTween(aTransform, "Scale", std::move(aCallback), [&] {
    return std::make_unique<ScaleSteps>(app().time(), *aTransform, aScale, aTime, curveOr(aCurve));
  });
}

void Juice::Spin(engine::Transform* aTransform, float aTime, float aSpeed, engine::vec3 aAxis,
                 OptionalCurve aCurve, bool aScaledTime, Action aCallback) {
  if (!accepts(aTransform, "Spin")) return;
  if (!(glm::dot(aAxis, aAxis) > 0) || !std::isfinite(glm::dot(aAxis, aAxis))) {
    // A rotation about no axis is undefined; writing it would corrupt the transform.
    engine::log::warning("Juice.Spin: the axis must be a finite non-zero vector; nothing happens");
    return;
  }
  startTween(aTransform, "Spin", std::move(aCallback), [&] {
    return std::make_unique<SpinSteps>(app().time(), aTime, aSpeed, aAxis, curveOr(aCurve),
                                       aScaledTime);
  });
}

void Juice::Rotate(engine::Transform* aTransform, float aTime, engine::vec3 aRotationAmount,
                   int /*aDirection: no meaning has ever been given to it*/, OptionalCurve aCurve,
                   Action aCallback) {
  // Its own ID, like every other tween: another tween on the transform neither keeps this one
  // running nor is stopped by its end.
  startTween(aTransform, "Rotate", std::move(aCallback), [&] {
    return std::make_unique<RotateSteps>(app().time(), *aTransform, aTime, aRotationAmount,
                                         curveOr(aCurve));
  });
}

void Juice::RotateRect(engine::RectTransform* aRect, float aTime, engine::vec3 aRotationAmount,
                       int /*aDirection: no meaning has ever been given to it*/,
                       OptionalCurve aCurve, Action aCallback) {
  // Its own ID, like Rotate.
  startTween(aRect, "RotateRect", std::move(aCallback), [&] {
    return std::make_unique<RotateSteps>(app().time(), *aRect, aTime, aRotationAmount,
                                         curveOr(aCurve));
  });
}

}  // namespace tween
