#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/scene/prefab.h"
#include "game/ball_touches.h"

namespace game {

/// The backboard: a normal ball knocks on it, the last-shot ball shatters it into a burst of
/// glass shards. The board itself stays and can shatter any number of times.
class GoalBoard : public engine::Component {
 public:
  engine::AudioClip hitboardSound;
  engine::AudioClip glassbreakSound;
  /// Template of the shattered board: a child "fragments" whose children are rigid shards.
  engine::Prefab fragments;
  /// Bound of the random force and torque per axis on each shard.
  float explosiveForce = 350;
  /// The most recent copy of `fragments`; null before the first shatter and once it is gone.
  engine::Handle<engine::Transform> fragmentd;

  /// Local scale of every copy of `fragments`: its layout is half the board's size.
  static constexpr float kShatteredScale = 2;
  /// Seconds of game time a copy lives.
  static constexpr float kShardLifeTime = 6;

  const engine::OperationTable& operations() const override;
  void onCollisionEnter(const engine::Collision& collision) override;

  /// Copies `fragments` at the board's pose, throws its shards apart and removes the copy after
  /// kShardLifeTime seconds. Without a template it logs an error and does nothing.
  void triggerBreak();

  /// Whether the normal ball `ball` knocked on the board in the last `seconds` of game time.
  bool touchedWithin(const engine::GameObject& ball, double seconds) const;

 private:
  BallTouches touches_;
};

}  // namespace game
