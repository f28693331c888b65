/*
 * Compares GameMgr's combo with the threshold every frame and passes a change on to the child
 * models and flames, while start and onEnable apply the current state outright.
 */
#include "game/streak_fire.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "game/game_mgr.h"

namespace game {

void StreakFire::start() {
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
  set(streak());
}

// A ball taken from the pool starts as the streak stands, not as it was when it left.
void StreakFire::onEnable() {
  // The handle is empty until start has found GameMgr; start then sets the fire itself.
  if (gamemanagerscript) set(streak());
}

void StreakFire::update() {
  if (const bool now = streak(); now != burning_) set(now);
}

bool StreakFire::streak() const {
  const GameMgr* gm = gamemanagerscript.get();
  // Without a GameMgr there is no streak, so the ball stays unlit.
  return gm && gm->combo >= threshold;
}

void StreakFire::set(bool burning) {
  burning_ = burning;
  const engine::vec3 emission = burning ? glow : engine::vec3(0);
  for (engine::Transform* child : transform().children()) {
    if (auto* model = child->gameObject().getComponent<engine::MeshRenderer>())
      model->material->emission = emission;
  }
  if (engine::ParticleSystem* fire = flames.get()) fire->emitting = burning;
}

}  // namespace game
