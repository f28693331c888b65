#pragma once

namespace tween {

/// One key of an easing curve: where it sits, its value, and the slopes (value per unit of
/// time) with which the curve arrives and leaves. A tangent may be +infinity (a step).
struct Keyframe {
  /// Trivial on purpose: curves keep a fixed array of keys and fill only as many as they use.
  Keyframe() = default;
  constexpr Keyframe(float aTime, float aValue, float aInTangent, float aOutTangent)
      : time(aTime), value(aValue), inTangent(aInTangent), outTangent(aOutTangent) {}

  float time;
  float value;
  float inTangent;
  float outTangent;
};

}  // namespace tween
