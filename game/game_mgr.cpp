#include "game/game_mgr.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/ui/slider.h"
#include "game/labels.h"
#include "progress/player_record.h"

namespace game {

namespace {
/// Share of the combo window a second of game time drains: a full window lasts 1 / 0.3 s.
constexpr float kComboDrainPerSecond = 0.3f;
}  // namespace

const engine::OperationTable& GameMgr::operations() const {
  static const engine::OperationTable table{
      HOOPS_OP(GameMgr, StartNextLevel),    HOOPS_OP(GameMgr, resetBestscore),
      HOOPS_OP(GameMgr, toitemstore),       HOOPS_OP(GameMgr, addScore),
      HOOPS_OP(GameMgr, switchPoint),       HOOPS_OP(GameMgr, PlaylastBounsShot),
      HOOPS_OP(GameMgr, LastShotDone),      HOOPS_OP(GameMgr, ifshowadtowinbonusagain),
      HOOPS_OP(GameMgr, resetTimescale),    HOOPS_OP(GameMgr, levelUp),
      HOOPS_OP(GameMgr, showcontinuspanel), HOOPS_OP(GameMgr, reborn),
      HOOPS_OP(GameMgr, Gameover),
  };
  return table;
}

void GameMgr::start() {
  app().time().setTargetFrameRate(60);
  app().setTimeScale(1);
  istimeout = false;
  if (levelEntry() < 0) {
    engine::log::error(
        "GameMgr: the scene gave no level tables; the level has no time and no target");
  }
  setLabel(levelLabel, labelText(prefix::kLevel, currentlevel + 1));
  setLabel(targetLabel, labelText(prefix::kTarget, levelTarget()));
  const int entry = levelEntry();
  setTimeRemaining(entry < 0 ? 0.0f
                             : static_cast<float>(targettime[static_cast<std::size_t>(entry)]));
  best = progress::read(app().prefs(), progress::keys::Best);
  setLabel(bestLabel, labelText(prefix::kBest, best));
}

void GameMgr::update() {
  if (istimeout) return;
  const float dt = app().time().deltaTime();
  // The field, not the property: the label is rebuilt at most once per second.
  _timeRemaining -= dt;
  _timeUpdateElapsedTime += dt;
  if (_timeUpdateElapsedTime >= 1) setTimeRemaining(_timeRemaining);

  if (_timeRemaining <= 0) {
    istimeout = true;
    setTimeRemaining(0);
    if (score >= levelTarget()) {
      PlaylastBounsShot();
    } else if (canreborn) {
      showcontinuspanel();
    } else {
      Gameover();
    }
    if (iscombopanelshowed) {
      slideComboOut();
      iscombopanelshowed = false;
      combo = 0;
    }
  }

  // The slider keeps the value inside its range.
  if (engine::Slider* window = comboProcess.get()) {
    if (combo >= 1) window->setValue(window->value() - dt * kComboDrainPerSecond);
    if (window->value() <= 0) {
      if (iscombopanelshowed) {
        slideComboOut();
        iscombopanelshowed = false;
      }
      combo = 0;
    }
  }
}

void GameMgr::lateUpdate() {
  if (iswitching && !islastshot) switchPoint();
}

void GameMgr::setTimeRemaining(float value) {
  _timeRemaining = value > 0 ? value : 0;
  setLabel(timeLabel, formatTime(_timeRemaining));
  _timeUpdateElapsedTime = 0;
}

int GameMgr::levelEntry() const {
  if (targettime.empty() || targetscore.empty()) return -1;
  const int last = static_cast<int>(targettime.size()) - 1;
  return std::clamp(currentlevel, 0, last);
}

int GameMgr::levelTarget() const {
  const int entry = levelEntry();
  if (entry < 0) return 0;
  // The scene gives both tables the same length; a shorter target table uses its last entry.
  const std::size_t i = std::min(static_cast<std::size_t>(entry), targetscore.size() - 1);
  return targetscore[i];
}

void GameMgr::StartNextLevel() {
  app().prefs().checkpoint();  // the level just passed is durable; the log starts empty
  app().setTimeScale(1);
  istimeout = false;
  islastshot = false;
  pointindex = 0;
  iswitching = true;
  currentlevel += 1;
  hidefakeball = false;
  const int entry = levelEntry();
  if (entry >= 0) {
    setTimeRemaining(static_cast<float>(targettime[static_cast<std::size_t>(entry)]));
    // From here on the entry holds the total to reach, not the points to gain.
    const std::size_t i = std::min(static_cast<std::size_t>(entry), targetscore.size() - 1);
    targetscore[i] += score;
  } else {
    setTimeRemaining(0);
  }
  setLabel(levelLabel, labelText(prefix::kLevel, currentlevel + 1));
  setLabel(targetLabel, labelText(prefix::kTarget, levelTarget()));
}

void GameMgr::resetBestscore() {
  progress::write(app().prefs(), progress::keys::Best, 0);
  setLabel(bestLabel, labelText(prefix::kBest, 0));
}

void GameMgr::toitemstore() { app().loadScene("start"); }

}  // namespace game
