#pragma once

#include "engine/core/component.h"

namespace game {

/// Deactivates its object `timecount` seconds after each activation.
class DisableAfter : public engine::Component {
 public:
  float timecount = 0;

  const engine::OperationTable& operations() const override;
  void onEnable() override;
  /// Deactivates the object (run by name, "disableit").
  void disableit();
};

}  // namespace game
