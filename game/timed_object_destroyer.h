#pragma once

#include "engine/core/component.h"

namespace game {

/// Deactivates its object (handing a pooled copy back to the pool) `lifeTime` seconds after
/// each activation, at rest.
class TimedObjectDestroyer : public engine::Component {
 public:
  float lifeTime = 10;
  float bornTime = 0;

  void onEnable() override;
  void update() override;
};

}  // namespace game
