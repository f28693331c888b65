#include <cmath>
#include <utility>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/log.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_math.h"

namespace tween {
namespace {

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

}  // namespace

void Juice::MoveTo(engine::Transform* aTransform, float aTime, engine::vec3 aPos, bool aLocalPos,
                   OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aTransform, "MoveTo")) return;
  // A zero-time move neither registers nor stops a move already running on the transform.
  if (aTime <= 0) {
    writePosition(*aTransform, aLocalPos, aPos);
    queue(std::move(aCallback));
    return;
  }
  const TweenRegistry::Id id = registerTween(aTransform, "MoveTo");
  if (!id) return;
  startRoutine(
      CoMoveTo(id, aTransform, aTime, aPos, aLocalPos, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoMoveTo(TweenRegistry::Id aID, TransformHandle aTransform, float aTime,
                                engine::vec3 aPos, bool aLocalPos, TweenCurve aCurve,
                                Action aCallback) {
  const engine::AnyHandle target = aTransform.any();
  const engine::vec3 startPos = readPosition(*aTransform, aLocalPos);
  const TweenClock clock(app().time(), aTime);
  float percentageComplete = 0;
  while (stillRegistered(target, aID) && percentageComplete < 1) {
    percentageComplete = clock.clampedFraction();
    writePosition(*aTransform, aLocalPos,
                  lerpTo(startPos, aPos, aCurve.evaluate(percentageComplete)));
    co_await engine::NextPhysicsStep{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::ApplyForce(engine::Transform* aTransform, float aTime, engine::vec3 aPos,
                       bool aLocalPos, OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aTransform, "ApplyForce")) return;
  const TweenRegistry::Id id = registerTween(aTransform, "ApplyForce");
  if (!id) return;
  startRoutine(
      CoApplyForce(id, aTransform, aTime, aPos, aLocalPos, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoApplyForce(TweenRegistry::Id aID, TransformHandle aTransform, float aTime,
                                    engine::vec3 aPos, bool aLocalPos, TweenCurve aCurve,
                                    Action aCallback) {
  const engine::AnyHandle target = aTransform.any();
  engine::vec3 startPos = aTransform->position();
  engine::vec3 lastPos = startPos;
  const TweenClock clock(app().time(), aTime);
  float percentageComplete = 0;
  while (stillRegistered(target, aID) && percentageComplete < 1) {
    percentageComplete = clock.fraction();
    // Past the end: finish where the last step left it rather than overshoot.
    if (percentageComplete > 1) break;
    const engine::vec3 moved = aTransform->position() - lastPos;
    if (glm::dot(moved, moved) >= 1e-10f) {
      // Something else moved the object since the last step: carry the whole path along.
      aPos += moved;
      startPos += moved;
    }
    writePosition(*aTransform, aLocalPos,
                  lerpTo(startPos, aPos, aCurve.evaluate(percentageComplete)));
    lastPos = aTransform->position();
    co_await engine::NextPhysicsStep{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::Scale(engine::Transform* aTransform, engine::vec3 aScale, float aTime,
                  OptionalCurve aCurve, Action aCallback) {
  if (!targetPresent(aTransform, "Scale")) return;
  const TweenRegistry::Id id = registerTween(aTransform, "Scale");
  if (!id) return;
  startRoutine(CoScale(id, aTransform, aScale, aTime, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoScale(TweenRegistry::Id aID, TransformHandle aTransform,
                               engine::vec3 aScale, float aTime, TweenCurve aCurve,
                               Action aCallback) {
  const engine::AnyHandle target = aTransform.any();
  const engine::vec3 startScale = aTransform->localScale();
  const TweenClock clock(app().time(), aTime);
  float percentageComplete = 0;
  while (stillRegistered(target, aID) && percentageComplete < 1) {
    percentageComplete = clock.clampedFraction();
    // aScale is the amount added by the end, not the final scale.
    aTransform->setLocalScale(startScale + aScale * aCurve.evaluate(percentageComplete));
    co_await engine::NextPhysicsStep{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::Spin(engine::Transform* aTransform, float aTime, float aSpeed, engine::vec3 aAxis,
                 OptionalCurve aCurve, bool aScaledTime, Action aCallback) {
  if (!targetPresent(aTransform, "Spin")) return;
  if (!(glm::dot(aAxis, aAxis) > 0) || !std::isfinite(glm::dot(aAxis, aAxis))) {
    // A rotation about no axis is undefined; writing it would corrupt the transform.
    engine::log::warning("Juice.Spin: the axis must be a finite non-zero vector; nothing happens");
    return;
  }
  const TweenRegistry::Id id = registerTween(aTransform, "Spin");
  if (!id) return;
  startRoutine(CoSpin(id, aTransform, aTime, aSpeed, aAxis, curveOr(aCurve), aScaledTime,
                      std::move(aCallback)));
}

engine::Routine Juice::CoSpin(TweenRegistry::Id aID, TransformHandle aTransform, float aTime,
                              float aSpeed, engine::vec3 aAxis, TweenCurve aCurve, bool aScaledTime,
                              Action aCallback) {
  const engine::AnyHandle target = aTransform.any();
  const TweenClock clock(app().time(), aTime, aScaledTime);
  // The Euler angle that carries the spin: about the first axis component that is not zero.
  const int angleIndex = aAxis.x != 0 ? 0 : (aAxis.y != 0 ? 1 : 2);
  float percentageComplete = 0;
  while (stillRegistered(target, aID) && percentageComplete < 1) {
    percentageComplete = clock.clampedFraction();
    const float current = aTransform->eulerAngles()[angleIndex];
    // aSpeed is degrees per physics step, scaled by the curve, not degrees per second.
    aTransform->setRotation(
        engine::angleAxis(current + aSpeed * aCurve.evaluate(percentageComplete), aAxis));
    co_await engine::NextPhysicsStep{};
  }
  finish(target, aID, std::move(aCallback));
}

void Juice::Rotate(engine::Transform* aTransform, float aTime, engine::vec3 aRotationAmount,
                   int /*aDirection: no meaning has ever been given to it*/, OptionalCurve aCurve,
                   Action aCallback) {
  if (!targetPresent(aTransform, "Rotate")) return;
  const TweenRegistry::Id id = registerTween(aTransform, "Rotate");
  if (!id) return;
  startRoutine(
      CoRotate(id, aTransform, aTime, aRotationAmount, curveOr(aCurve), std::move(aCallback)));
}

engine::Routine Juice::CoRotate(TweenRegistry::Id aID, TransformHandle aTransform, float aTime,
                                engine::vec3 aRotationAmount, TweenCurve aCurve, Action aCallback) {
  const engine::AnyHandle target = aTransform.any();
  const engine::quat startRot = aTransform->rotation();
  const engine::quat targetRot = startRot * engine::fromEuler(aRotationAmount);
  const TweenClock clock(app().time(), aTime);
  float percentCompleted = 0;
  // Its own ID, like every other tween: another tween on the transform neither keeps this one
  // running nor is stopped by its end.
  while (stillRegistered(target, aID) && percentCompleted < 1) {
    percentCompleted = clock.fraction();
    aTransform->setRotation(engine::slerp(startRot, targetRot, aCurve.evaluate(percentCompleted)));
    co_await engine::EndOfFrame{};
  }
  finish(target, aID, std::move(aCallback));
}

}  // namespace tween
