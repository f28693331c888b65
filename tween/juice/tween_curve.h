#pragma once

#include <cstdint>
#include <memory>

#include "tween/curves/easing_curve.h"

namespace tween {

/// The curve a running tween eases by, kept small so the tween's per-step state stays compact:
/// an unchanged library curve is read in place (it lives as long as the program and never
/// changes); any other curve is copied aside once, when the tween starts.
class TweenCurve {
 public:
  explicit TweenCurve(const EasingCurve& curve) : curve_(curve.library()) {
    if (!curve_) {
      owned_ = std::make_shared<const EasingCurve>(curve);
      curve_ = owned_.get();
    }
  }

  float evaluate(float t) { return curve_->evaluate(t, segment_); }

 private:
  const EasingCurve* curve_;
  std::shared_ptr<const EasingCurve> owned_;         // immutable, so copies may share it
  std::uint32_t segment_ = EasingCurve::kNoSegment;  // where the previous step found its fraction
};

}  // namespace tween
