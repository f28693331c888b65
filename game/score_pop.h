#pragma once

#include "engine/core/component.h"

namespace game {

/// Makes a label pop each time a text is written to it: it starts small, overshoots
/// and settles at its own size within kSeconds of unscaled time, so the pop keeps its pace in
/// the slowed last shot. On the shot-points label.
class ScorePop : public engine::Component {
 public:
  static constexpr float kSeconds = 0.3f;
  /// The label's scale `t` seconds into a pop.
  static float scaleAt(float t);

  void start() override;
  void update() override;

 private:
  int seen_ = 0;  ///< the label's writes so far
  float age_ = kSeconds;
};

}  // namespace game
