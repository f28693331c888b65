#pragma once

#include "tween/curves/easing_curve.h"
#include "tween/curves/penner.h"

namespace tween {

/// The easing-curve library. Each read builds a new curve owned by the caller, reading a table
/// built once until the caller changes it (no allocation). Every curve runs from a key at time 0 to
/// a key at time 1 with value 1, and starts at value 0 (`BackEaseOutIn`: 1.110223e-16).
class Curves {
 public:
  Curves() = default;

  /// Value t on [0, 1].
  static EasingCurve Linear();
  /// A new `QuadEaseInOut`.
  static EasingCurve Smooth();
  /// 0 below 0.5, 0.5 from 0.5, 1 from 1 (a step on an infinite tangent).
  static EasingCurve Square();

  /// Keyframe samples of Penner's easing equations with chord-rule tangents.
  static EasingCurve QuadEaseIn();
  static EasingCurve QuadEaseOut();
  static EasingCurve QuadEaseInOut();
  static EasingCurve QuadEaseOutIn();

  static EasingCurve CubicEaseIn();
  static EasingCurve CubicEaseOut();
  static EasingCurve CubicEaseInOut();
  static EasingCurve CubicEaseOutIn();

  static EasingCurve QuartEaseIn();
  static EasingCurve QuartEaseOut();
  static EasingCurve QuartEaseInOut();
  static EasingCurve QuartEaseOutIn();

  static EasingCurve QuintEaseIn();
  static EasingCurve QuintEaseOut();
  static EasingCurve QuintEaseInOut();
  static EasingCurve QuintEaseOutIn();

  static EasingCurve ExpoEaseIn();
  static EasingCurve ExpoEaseOut();
  static EasingCurve ExpoEaseInOut();
  static EasingCurve ExpoEaseOutIn();

  static EasingCurve CircEaseIn();
  static EasingCurve CircEaseOut();
  static EasingCurve CircEaseInOut();
  static EasingCurve CircEaseOutIn();

  static EasingCurve SineEaseIn();
  static EasingCurve SineEaseOut();
  static EasingCurve SineEaseInOut();
  static EasingCurve SineEaseOutIn();

  static EasingCurve ElasticEaseOutIn();

  static EasingCurve BounceEaseIn();
  static EasingCurve BounceEaseOut();
  static EasingCurve BounceEaseInOut();
  static EasingCurve BounceEaseOutIn();

  static EasingCurve BackEaseOutIn();

 private:
  template <penner::Equation kEquation, const auto& kTimes>
  static EasingCurve sampled();
  template <penner::Equation kEquation, const auto& kTimes, const auto& kBroken>
  static EasingCurve sampledBroken();
};

}  // namespace tween
