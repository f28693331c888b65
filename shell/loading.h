#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace shell {

/// A loading screen's step: at its first frame it loads "game" in the background and waits for
/// the load, so the screen stays up until the game scene replaces it.
class Loading : public engine::Component {
 public:
  void start() override;

 private:
  engine::Routine loadGame();
};

}  // namespace shell
