#pragma once

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/prefab.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class GameMgr;

/// The trigger under the ring: every entry of a ball is a basket for GameMgr.addScore.
class GoalArea : public engine::Component {
 public:
  engine::Handle<engine::ParticleSystem> psStar;
  engine::Handle<GameMgr> gamemanagerscript;
  engine::AudioClip hitnetSound;
  /// The big-hit effect of a last-shot basket; its builder places the copy.
  engine::Prefab bighiteffect;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
