#pragma once

#include <algorithm>
#include <utility>

#include "engine/time/time.h"
#include "tween/juice/tween_curve.h"

namespace tween {

/// The clock of one running tween: the time it started and its length, on game time (scaled) or
/// unscaled time. A tween without a positive length is complete at once (rather than dividing by
/// zero or running backwards).
class TweenClock {
 public:
  TweenClock(const engine::Time& aTime, float aLength, bool aScaled = true)
      : time_(&aTime),
        scaled_(aScaled),
        instant_(!(aLength > 0)),
        start_(now()),
        perSecond_(instant_ ? 0.0 : 1.0 / aLength) {}

  /// Seconds on this tween's clock.
  double now() const { return scaled_ ? time_->time() : time_->unscaledTime(); }
  /// Completed fraction, unclamped.
  float fraction() const {
    return instant_ ? 1.0f : static_cast<float>((now() - start_) * perSecond_);
  }
  /// Completed fraction, clamped to [0, 1].
  float clampedFraction() const { return std::clamp(fraction(), 0.0f, 1.0f); }

 private:
  const engine::Time* time_;
  bool scaled_;
  bool instant_;
  double start_;
  double perSecond_;
};

/// Where a timed tween has come: the completed fraction of its time, clamped to [0, 1] or not as
/// its operation says, and its easing curve at that fraction.
class TweenProgress {
 public:
  enum class Fraction : bool { Unclamped, Clamped };

  TweenProgress(const engine::Time& aClock, float aTime, TweenCurve aCurve, Fraction aFraction,
                bool aScaledTime = true)
      : clock_(aClock, aTime, aScaledTime),
        curve_(std::move(aCurve)),
        clamped_(aFraction == Fraction::Clamped) {}

  /// True until a step has brought the fraction to 1 or beyond.
  bool running() const { return fraction_ < 1; }
  /// Moves the fraction to now and returns it.
  float advance() {
    fraction_ = clamped_ ? clock_.clampedFraction() : clock_.fraction();
    return fraction_;
  }
  /// The curve at the fraction.
  float eased() { return curve_.evaluate(fraction_); }

 private:
  const TweenClock clock_;
  TweenCurve curve_;
  const bool clamped_;
  float fraction_ = 0;
};

/// Interpolation with `s` clamped to [0, 1] that lands on `b` itself once `s` reaches 1, where
/// a + (b - a) * 1 can miss it by a rounding step: tweens promise to arrive exactly. Always
/// inline: tweens call it once per step, and a call costs as much as the arithmetic.
template <class T>
[[gnu::always_inline]] inline T lerpTo(const T& a, const T& b, float s) {
  return s >= 1 ? b : a + (b - a) * std::max(s, 0.0f);
}

}  // namespace tween
