/*
 * Plays the throw sound on every activation and reports the throw to the summary if the manager
 * has one.
 */
#include "game/throw_cue.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "game/game_over_summary.h"

namespace game {

void ThrowCue::onEnable() {
  engine::playClipAtPoint(app(), throwSound, {0, 0, 0});
  if (engine::GameObject* manager = app().find("GameManager")) {
    if (auto* summary = manager->getComponent<GameOverSummary>()) summary->countThrow();
  }
}

}  // namespace game
