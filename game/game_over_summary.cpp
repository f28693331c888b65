#include "game/game_over_summary.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/game_mgr.h"
#include "game/labels.h"

namespace game {

namespace {
/// What a last-shot basket scores.
constexpr int kLastShotPoints = 10;
}  // namespace

std::string GameOverSummary::figuresText(int baskets, int throws, int bestCombo) {
  return "进球 " + std::to_string(baskets) + "   投篮 " + std::to_string(throws) + "   最高连击 " +
         std::to_string(bestCombo);
}

void GameOverSummary::start() {
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
  if (const GameMgr* gm = gamemanagerscript.get()) {
    bestBefore_ = gm->best;
    lastScore_ = gm->score;
    lastCombo_ = gm->combo;
  }
  if (engine::GameObject* mark = newRecordMark.get()) mark->setActive(false);
}

void GameOverSummary::update() {
  const GameMgr* gm = gamemanagerscript.get();
  if (!gm) return;
  follow(*gm);
  const engine::GameObject* menu = gm->gameovermenuPanel.get();
  const bool up = menu && menu->activeSelf();
  if (up && !shown_) fill(*gm);
  shown_ = up;
}

void GameOverSummary::follow(const GameMgr& gm) {
  // Every basket in play adds one to the combo (a drained window starts it again from 0); a
  // last-shot basket leaves the combo alone and adds its fixed points.
  if (gm.combo > lastCombo_) {
    baskets_ += gm.combo - lastCombo_;
  } else if (gm.combo < lastCombo_) {
    baskets_ += gm.combo;
  }
  if (gm.islastshot && gm.score > lastScore_) baskets_ += (gm.score - lastScore_) / kLastShotPoints;
  // The combo banner shows one less than the baskets in a row; the figure is the banner's.
  bestCombo_ = std::max(bestCombo_, gm.combo - 1);
  lastCombo_ = gm.combo;
  lastScore_ = gm.score;
}

void GameOverSummary::fill(const GameMgr& gm) {
  const bool record = gm.best > bestBefore_;
  std::string_view title = kPointsTitle;
  if (record) {
    title = kRecordTitle;
  } else if (gm.score == 0) {
    title = kNoPointsTitle;
  }
  setLabel(titleLabel, std::string(title));
  setLabel(runScoreLabel, labelText(kRunScorePrefix, gm.score));
  setLabel(weekBestLabel, labelText(prefix::kBest, gm.best));
  setLabel(figuresLabel, figuresText(baskets_, throws_, bestCombo_));
  // The best only rises with this run's score, so a higher best is this run's record; equalling
  // the old best is none.
  if (engine::GameObject* mark = newRecordMark.get()) mark->setActive(record);
}

}  // namespace game
