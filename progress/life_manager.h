#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/clock/date_time.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "progress/panel_slide.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace progress {

/// The lives manager on "LifeManager": the weekly renewal of the best score at the first frame,
/// the two rewarded-video offer dialogs of the game scene, the outcome of every rewarded video
/// by the offer it was asked for, and a lives counter with a 600-second regeneration.
class LifeManager : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 600;
  /// Where an offer dialog shows, from its rest position.
  static constexpr engine::vec2 kShownOffset{800, 0};

  // Fields, in the order the game's design lists them.
  engine::Handle<engine::GameObject> addlifepanel;
  engine::Handle<engine::GameObject> continuspanel;
  engine::Handle<engine::Text> timesspantext;
  engine::Handle<engine::Text> lifetext;
  int life = 0;
  int maxlife = 6;
  engine::LocalDateTime dateTimenow;
  std::string lastTime;
  float timecount = 0;
  /// Offer of the last rewarded video asked for: 0 bonus-shot retry, 1 continue, 2 store video.
  int adtype = 0;

  /// The weekly check.
  void start() override;

  /// Regeneration check: seconds left until the next life; at 0 or below it has granted one.
  float checktime();
  /// Spends a life and returns the lives left; -1 (and the bonus-shot offer) when there are none.
  int removelife();

  /// Slides the bonus-shot retry offer in.
  void showviewadDialog();
  /// Slides the retry offer out; then the game levels up.
  void viewadDialogcancel();
  /// Slides the retry offer out and asks for the "pos_1" video.
  void viewadDialogsubmit();
  /// Slides the continue offer in.
  void showcontinusDialog();
  /// Restores time scale 1 and slides the continue offer out; then game over.
  void continusDialogcancel();
  /// Slides the continue offer out and asks for the "pos_2" video.
  void continusDialogsubmit();
  /// Asks for the store's "pos_3" video.
  void getbasketballvideosubmit();
  /// Opens the SDK's more-games page through the ad manager.
  void moregames();
  /// A rewarded video earned its reward: counts it, then applies the reward of `adtype` when a
  /// request waits for its answer (one outcome per request); otherwise logs and drops it.
  void addlife();
  /// A rewarded video failed or closed without reward: applies the consequence of `adtype` when
  /// a request waits for its answer (one outcome per request); otherwise logs and drops it.
  void addlifefail();

  const PanelSlide& addlifeSlide() const { return addlifeSlide_; }
  const PanelSlide& continusSlide() const { return continusSlide_; }

  const engine::OperationTable& operations() const override;

 private:
  void renewbestscore();
  /// Calls `operation` on the scene object `object` when it exists.
  void callOn(std::string_view object, std::string_view operation, std::string_view text = {});
  void requestVideo(int type, std::string_view position);
  /// Takes one waiting request for an outcome (`outcome` names it in the log line); false,
  /// logged, when none waits.
  bool takeWaitingOffer(std::string_view outcome);
  /// A completion action that calls `operation` on "GameManager" while this manager lives.
  std::function<void()> thenGame(std::string_view operation);

  PanelSlide addlifeSlide_{kShownOffset};
  PanelSlide continusSlide_{kShownOffset};
  /// Videos asked for and not answered yet: taps on the store's video button can ask again
  /// before the host has answered the first, and each of those answers counts.
  int waitingRequests_ = 0;
};

}  // namespace progress
