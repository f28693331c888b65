/*
 * Turns a ball entering the trigger into a basket: net sound first, then the score through
 * GameMgr, then a visual effect chosen by the kind of shot.
 */
#include "game/goal_area.h"

#include "engine/app/app.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "game/game_mgr.h"

namespace game {

void GoalArea::start() {
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
}

void GoalArea::onTriggerEnter(engine::Collider& other) {
  const engine::GameObject& ball = other.gameObject();
  if (!ball.compareTag("BasketBall") && !ball.compareTag("BasketBallFire")) return;
  engine::playClipAtPoint(app(), hitnetSound, {0, 0, 0});
  GameMgr* gm = gamemanagerscript.get();
  // Without a GameMgr the net sound has played, but nothing is scored or shown.
  if (!gm) return;
  gm->addScore();
  // addScore() leaves this flag unchanged, so it still describes the shot just scored.
  if (gm->islastshot) {
    if (bighiteffect)
      gameObject().scene().instantiate(bighiteffect, {0, 0, 0}, engine::quat(1, 0, 0, 0));
  } else if (engine::ParticleSystem* stars = psStar.get()) {
    stars->play();
  }
}

}  // namespace game
