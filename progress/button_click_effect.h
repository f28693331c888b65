#pragma once

#include "engine/core/component.h"

namespace progress {

/// Makes a clicked element pop: it grows to 1.3 times in 0.1 s of real time, then snaps back to
/// scale 1. Put it on any clickable UI element; the element's own action is not affected.
class ButtonClickEffect : public engine::Component {
 public:
  /// Starts the pop on this object (a new click restarts it from the current scale).
  void onPointerClick() override;
  /// End of the pop: local scale (1, 1, 1), whatever the scale was before the click.
  void AnimationComplete();

  const engine::OperationTable& operations() const override;
};

}  // namespace progress
