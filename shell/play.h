#pragma once

#include "engine/core/component.h"

namespace shell {

/// A play button's action.
class Play : public engine::Component {
 public:
  /// Loads "game" in the background, without waiting for it.
  void playgame();

  const engine::OperationTable& operations() const override;
};

}  // namespace shell
