#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "progress/panel_slide.h"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Shooter;

/// The game scene's controller on "GameManager": level tables and timer, score and weekly best,
/// combo window, shooting positions, and the end-of-level flows. The other components of the
/// scene read and write its flags directly.
class GameMgr : public engine::Component {
 public:
  // Scene references and state, in the order the game's design lists them.
  engine::Handle<engine::GameObject> shooterCam;
  engine::Handle<engine::GameObject> centerobject;
  engine::Handle<engine::GameObject> shooter;
  std::vector<engine::Handle<engine::GameObject>> points;
  float lerpTime = 5;
  bool iswitching = false;
  int pointindex = 0;
  int oldpointindex = 100;
  int score = 0;
  int best = 0;
  float _timeRemaining = 0;
  float _timeUpdateElapsedTime = 0;
  bool islastshot = false;
  engine::AudioClip effectScoreofShotSound;
  engine::AudioClip gameoverSound;
  engine::AudioClip bounsSound;
  engine::AudioClip lastshotSound;
  engine::AudioClip bigscoreSound;
  engine::Handle<engine::Text> scoreofshotLabel;
  engine::Handle<engine::Text> levelLabel;
  engine::Handle<engine::Text> bestLabel;
  engine::Handle<engine::Text> scoreLabel;
  engine::Handle<engine::Text> targetLabel;
  engine::Handle<engine::Text> timeLabel;
  engine::Handle<engine::GameObject> comboPanel;
  engine::Handle<engine::Text> comboLabel;
  engine::Handle<engine::Slider> comboProcess;
  engine::Handle<engine::GameObject> bounsshotPanel;
  engine::Handle<engine::GameObject> levelupPanel;
  engine::Handle<engine::GameObject> gameoverPanel;
  engine::Handle<engine::GameObject> gameovermenuPanel;
  std::vector<int> targetscore;
  std::vector<int> targettime;
  bool hidefakeball = false;
  int currentlevel = 0;
  bool istimeout = false;
  int combo = 0;
  bool iscombopanelshowed = false;
  int scorebeforelastshot = 0;
  bool canwinbonusshoot = true;
  bool canshowscorepanel = true;
  bool canreborn = true;

  const engine::OperationTable& operations() const override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  // Level timer and level flow (game_mgr.cpp).

  /// Seconds left in the level.
  float TimeRemaining() const { return _timeRemaining; }
  /// Stores `value` (0 when not positive), rebuilds the time label, restarts its 1 s rebuild count.
  void setTimeRemaining(float value);
  /// Index into the level tables for `currentlevel`: the level itself, or the tables' last entry
  /// once past them; -1 when the scene gave no tables.
  int levelEntry() const;
  /// Score to reach in the current level (an absolute total once the level has started); 0
  /// without tables.
  int levelTarget() const;
  /// Starts the next level: its time limit, and its target raised by the score so far.
  void StartNextLevel();
  /// Clears the saved weekly best; the in-memory best stays.
  void resetBestscore();
  /// Loads the store scene "start".
  void toitemstore();

  // Baskets, combos and shooting positions (game_mgr_scoring.cpp).

  /// Scores one basket: 10 during the last shot, else the k-th basket in a row scores k while
  /// the timer runs; nothing after the timer stopped.
  void addScore();
  /// Shows "+ n" on the shot-points label, plays the matching sound and slides the label.
  void showScorePanel(int scoreshot);
  /// One step of the rig's move to `points[pointindex]`, facing `centerobject`.
  void switchPoint();

  // End-of-level flows (game_mgr_flows.cpp).

  /// Announces and arms the 10-point last bonus shot from the last shooting position.
  void PlaylastBounsShot();
  /// The last shot has left the hand: remember the score, decide 2.5 s later.
  void LastShotDone();
  /// The decision after the last shot: a first miss offers a retry for a video, else level up.
  void ifshowadtowinbonusagain();
  /// Ends the last shot's slow motion.
  void resetTimescale();
  /// Shows the passed-level banner, then starts the next level.
  void levelUp();
  /// Hides the fake ball and asks the lives manager to offer a continue.
  void showcontinuspanel();
  /// A continue was earned: 15 more seconds and the timer runs again.
  void reborn();
  /// Shows the game-over banner and menu.
  void Gameover();

 private:
  Shooter* shooterScript() const;
  void setBestAndSave();
  void chooseNextPoint();
  void slideComboOut();
  void clearFollowTarget();
  void callLifeManager(const char* operation);
  /// A short-lived completion action for a tween, safe if this component is gone by then.
  template <class F>
  auto whileAlive(F f) {
    return [self = engine::Handle<GameMgr>(this), f] {
      if (self) f(*self);
    };
  }

  engine::Routine scoreLabelRoutine();
  engine::Routine bonusShotRoutine();
  engine::Routine levelUpRoutine();
  engine::Routine gameoverRoutine();

  // Banners rest off-screen: 800 to the left of their places, the game-over menu 1364 below.
  static constexpr engine::vec2 kSlideIn{800, 0};
  static constexpr engine::vec2 kRiseFromBelow{0, 1364};
  progress::PanelSlide comboSlide_{kSlideIn, progress::PanelSlide::Moves::LocalPosition};
  progress::PanelSlide bonusSlide_{kSlideIn};
  progress::PanelSlide levelupSlide_{kSlideIn};
  progress::PanelSlide gameoverSlide_{kSlideIn};
  progress::PanelSlide gameovermenuSlide_{kRiseFromBelow};
};

}  // namespace game
