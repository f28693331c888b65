#pragma once

#include <span>

#include "tween/curves/easing_curve.h"
#include "tween/curves/penner.h"

namespace tween {

/// Samples `equation` at `times` (values stored as floats) with chord-rule tangents: inner keys
/// take the mean of the chords on either side, the end keys their one chord, and keys whose time
/// is in `brokenAt` keep the left chord as in-tangent and the right chord as out-tangent.
EasingCurve sampleEquation(penner::Equation equation, std::span<const float> times,
                           std::span<const float> brokenAt = {});

}  // namespace tween
