#pragma once

#include "engine/core/component.h"

namespace game {

/// Destroys its object 15 seconds after its first frame (effect copies clean themselves up).
class DestoryOnStart : public engine::Component {
 public:
  static constexpr float kLifetime = 15;
  void start() override;
};

}  // namespace game
