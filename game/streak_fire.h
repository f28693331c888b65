#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class GameMgr;

/// A long streak sets the ball alight: from `threshold` baskets in a row its models glow and
/// its `flames` burn, until the combo window drains. On the ball in hand and on the thrown
/// balls, so the fire is in the hand before the throw and trails the ball in flight.
class StreakFire : public engine::Component {
 public:
  int threshold = 5;
  engine::vec3 glow{0.75f, 0.38f, 0.05f};
  engine::Handle<engine::ParticleSystem> flames;
  engine::Handle<GameMgr> gamemanagerscript;  ///< found on the first frame

  void start() override;
  void onEnable() override;
  void update() override;
  bool burning() const { return burning_; }

 private:
  void set(bool burning);
  bool streak() const;

  bool burning_ = false;
};

}  // namespace game
