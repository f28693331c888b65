#pragma once

#include "engine/core/component.h"

namespace shell {

/// A retry button's action: plays the current scene again from its start.
class RetryButtonEvents : public engine::Component {
 public:
  /// Reloads the active scene, by its index, at the end of this frame.
  void playgame();

  const engine::OperationTable& operations() const override;
};

}  // namespace shell
