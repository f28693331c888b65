// Baskets, combos and shooting positions of GameMgr.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/game_mgr.h"
#include "game/labels.h"
#include "progress/player_record.h"
#include "tween/juice/juice.h"

namespace game {

namespace {
// The shot-points label rests 800 to the left of its place.
constexpr engine::vec3 kOnScreen{0, 0, 0};
constexpr engine::vec3 kOffScreen{-800, 0, 0};
constexpr float kComboSlideSeconds = 1;
/// What a last-shot basket scores; a basket worth as much plays the big sound.
constexpr int kBigScore = 10;
}  // namespace

void GameMgr::addScore() {
  if (islastshot) {
    score += kBigScore;
    setLabel(scoreLabel, labelText(prefix::kScore, score));
    setBestAndSave();
    showScorePanel(kBigScore);
    return;
  }
  if (_timeRemaining <= 0) return;  // the timer has run out and no last shot is armed

  iswitching = true;
  combo += 1;
  if (engine::Slider* window = comboProcess.get()) window->setValue(1);
  setLabel(comboLabel, labelText(prefix::kCombo, combo - 1));
  if (combo >= 2 && !iscombopanelshowed) {
    // Waits for a slide-out still under way, so the banner comes back for this series.
    comboSlide_.of(comboPanel.get(), this).slideIn(kComboSlideSeconds, tween::Curves::Linear());
    iscombopanelshowed = true;
  }
  score += combo;
  setLabel(scoreLabel, labelText(prefix::kScore, score));
  setBestAndSave();
  showScorePanel(combo);
  chooseNextPoint();
}

void GameMgr::setBestAndSave() {
  if (score <= best) return;  // equal to the best changes nothing
  best = score;
  setLabel(bestLabel, labelText(prefix::kBest, best));
  progress::write(app().prefs(), progress::keys::Best, best);
}

void GameMgr::chooseNextPoint() {
  // The last position belongs to the bonus shot; the first five levels also leave out the two
  // before it.
  const int count = static_cast<int>(points.size());
  const int n = currentlevel <= 4 ? count - 3 : count - 1;
  pointindex = app().random().range(0, n);
  if (pointindex == oldpointindex) {
    pointindex += 1;
    if (pointindex >= n) pointindex = 0;
  }
  oldpointindex = pointindex;
}

void GameMgr::switchPoint() {
  engine::GameObject* rig = shooter.get();
  engine::GameObject* centre = centerobject.get();
  if (!rig || !centre || pointindex < 0 || pointindex >= static_cast<int>(points.size())) return;
  engine::GameObject* point = points[static_cast<std::size_t>(pointindex)].get();
  if (!point) return;
  engine::Transform& t = rig->transform();
  t.lookAt(centre->transform().position());
  const float step = app().time().smoothDeltaTime() * lerpTime;
  t.setPosition(engine::lerp(t.position(), point->transform().position(), step));
}

void GameMgr::showScorePanel(int scoreshot) {
  setLabel(scoreofshotLabel, labelText(prefix::kShotPoints, scoreshot));
  // Each basket further into a combo sounds a semitone higher.
  const float pitch = scoreshot == kBigScore
                          ? 1.0f
                          : std::pow(2.0f, static_cast<float>(std::max(0, scoreshot - 1)) / 12.0f);
  engine::playClipAtPoint(app(), scoreshot == kBigScore ? bigscoreSound : effectScoreofShotSound,
                          {0, 0, 0}, 1.0f, pitch);
  startRoutine(scoreLabelRoutine());
}

engine::Routine GameMgr::scoreLabelRoutine() {
  if (canshowscorepanel) {
    canshowscorepanel = false;
    if (engine::Text* label = scoreofshotLabel.get()) {
      if (tween::Juice* juice = tween::Juice::Instance.get()) {
        juice->MoveTo(&label->transform(), 0.5f, kOnScreen, true, tween::Curves::CircEaseOut(), {});
      }
    }
  }
  co_await engine::WaitSeconds{1.5f};
  engine::Text* label = scoreofshotLabel.get();
  tween::Juice* juice = tween::Juice::Instance.get();
  if (label && juice) {
    juice->MoveTo(&label->transform(), 0.2f, kOffScreen, true, tween::Curves::Linear(),
                  whileAlive([](GameMgr& gm) { gm.canshowscorepanel = true; }));
  }
}

void GameMgr::slideComboOut() {
  // Waits for a slide-in still under way, so the banner does not stay on screen.
  comboSlide_.of(comboPanel.get(), this)
      .slideOut(kComboSlideSeconds, tween::Curves::Linear(), progress::PanelSlide::Hide::AtRest);
}

}  // namespace game
