#include "game/game_over_summary.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/game_mgr.h"
#include "game/labels.h"

namespace game {

void GameOverSummary::start() {
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
  if (const GameMgr* gm = gamemanagerscript.get()) bestBefore_ = gm->best;
  if (engine::GameObject* mark = newRecordMark.get()) mark->setActive(false);
}

void GameOverSummary::update() {
  const GameMgr* gm = gamemanagerscript.get();
  if (!gm) return;
  const engine::GameObject* menu = gm->gameovermenuPanel.get();
  const bool up = menu && menu->activeSelf();
  if (up && !shown_) fill(*gm);
  shown_ = up;
}

void GameOverSummary::fill(const GameMgr& gm) {
  setLabel(runScoreLabel, labelText(kRunScorePrefix, gm.score));
  setLabel(weekBestLabel, labelText(prefix::kBest, gm.best));
  // The best only rises with this run's score, so a higher best is this run's record; equalling
  // the old best is none.
  if (engine::GameObject* mark = newRecordMark.get()) mark->setActive(gm.best > bestBefore_);
}

}  // namespace game
