#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clock/date_time.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "tween/curves/easing_curve.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace progress {

/// Weekday as the weekly check counts it: Monday 1 ... Sunday 7.
int dayNumber(const engine::LocalDateTime& at);

/// What the weekly check decides from the clock, the stamp and the Monday flag.
struct WeeklyDecision {
  bool renew = false;
  /// The value "mondaymark" is to get; unset: leave it as it is.
  std::optional<std::int32_t> mondaymark;
  /// Whole days between now and the stamp, when the rule measured them.
  std::optional<std::int64_t> wholeDays;
  /// The Monday rule writes the days it measured to the engine log; the other days' rule does not.
  bool logDays = false;
};

/// The weekly renewal rule: Monday renews once per "mondaymark", or when the stamp is a whole
/// day old; other days renew when the stamp's weekday comes later in the week than today's or
/// the stamp is 7 whole days old (in either direction).
WeeklyDecision decideWeekly(const engine::LocalDateTime& now, const engine::LocalDateTime& stamp,
                            std::int32_t mondaymark);

/// Slides one offer panel between its rest position and its shown position, `kShownOffset` to
/// the right, with the scene's tween scheduler. A slide asked for while another runs waits for it,
/// so no request is refused and every slide-out's follow-up runs exactly once; each slide aims
/// at its end position rather than a fixed distance, so a sequence always ends at rest or shown.
class PanelSlide {
 public:
  static constexpr engine::vec2 kShownOffset{800, 0};

  /// The panel to slide, whose current anchored position is its rest position; `owner` is the
  /// component the slides belong to: once it is gone, a finishing slide does nothing more.
  void bind(engine::GameObject* panel, const engine::Object* owner);
  engine::GameObject* panel() const { return panel_.get(); }
  /// Activates the panel (when its slide starts) and slides it to its shown position.
  void slideIn(float seconds, const tween::EasingCurve& curve);
  /// Deactivates the panel now, slides it to its rest position, then runs `then`. Without a panel
  /// or a scheduler `then` runs at once.
  void slideOut(float seconds, const tween::EasingCurve& curve, std::function<void()> then = {});
  /// True while a slide runs or waits.
  bool busy() const { return moving_ || !queue_.empty(); }
  engine::vec2 rest() const { return rest_; }

 private:
  struct Move {
    bool in = false;
    float seconds = 0;
    tween::EasingCurve curve;
    std::function<void()> then;
  };
  void enqueue(Move move);
  void startNext();
  void begin(Move move);
  void finish();

  engine::Handle<engine::GameObject> panel_;
  engine::AnyHandle owner_;
  engine::vec2 rest_{0, 0};
  std::deque<Move> queue_;
  Move current_;
  bool moving_ = false;
};

/// The lives manager on "LifeManager": the weekly renewal of the best score at the first frame,
/// the two rewarded-video offer dialogs of the game scene, the outcome of every rewarded video
/// by the offer it was asked for, and a lives counter with a 600-second regeneration.
class LifeManager : public engine::Component {
 public:
  static constexpr float kLifeSeconds = 600;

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
  /// Offer of the pending rewarded video: 0 bonus-shot retry, 1 continue, 2 store video.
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
  /// A rewarded video earned its reward: counts it, then applies the reward of `adtype`.
  void addlife();
  /// A rewarded video failed or closed without reward: applies the consequence of `adtype`.
  void addlifefail();

  const PanelSlide& addlifeSlide() const { return addlifeSlide_; }
  const PanelSlide& continusSlide() const { return continusSlide_; }

  const engine::OperationTable& operations() const override;

 private:
  void renewbestscore();
  /// `slide`, bound to the panel in `field` (scene data may set the field at any time).
  PanelSlide& slideOf(const engine::Handle<engine::GameObject>& field, PanelSlide& slide);
  /// Calls `operation` on the scene object `object` when it exists.
  void callOn(std::string_view object, std::string_view operation, std::string_view text = {});
  void requestVideo(int type, std::string_view position);
  /// A completion action that calls `operation` on "GameManager" while this manager lives.
  std::function<void()> thenGame(std::string_view operation);

  PanelSlide addlifeSlide_;
  PanelSlide continusSlide_;
};

}  // namespace progress
