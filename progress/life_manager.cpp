#include "progress/life_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "progress/player_record.h"
#include "tween/curves/curves.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_registry.h"

namespace progress {
namespace {

constexpr float kShowSeconds = 0.6f;
constexpr float kDeclineSeconds = 0.1f;
constexpr float kRetryAcceptSeconds = 0.5f;
constexpr float kContinueAcceptSeconds = 0.6f;

enum OfferType { kBonusShotRetry = 0, kContinue = 1, kStoreVideo = 2 };

std::int64_t epochSeconds() {
  static const std::int64_t epoch = engine::LocalDateTime{1970, 1, 1, 0, 0, 0}.toSeconds();
  return epoch;
}

}  // namespace

int dayNumber(const engine::LocalDateTime& at) {
  const int weekday = at.dayOfWeek();
  return weekday == 0 ? 7 : weekday;
}

WeeklyDecision decideWeekly(const engine::LocalDateTime& now, const engine::LocalDateTime& stamp,
                            std::int32_t mondaymark) {
  WeeklyDecision out;
  // A clock moved back puts the stamp in the future; the span counts either way.
  const std::int64_t days = std::llabs(now.wholeDaysSince(stamp));
  if (dayNumber(now) == 1) {
    if (mondaymark == 0) {
      out.mondaymark = 1;
      out.renew = true;
      return out;
    }
    out.wholeDays = days;
    out.logDays = true;
    out.renew = days >= 1;
    return out;
  }
  out.mondaymark = 0;
  if (dayNumber(stamp) > dayNumber(now)) {
    out.renew = true;
    return out;
  }
  out.wholeDays = days;
  out.renew = days >= 7;
  return out;
}

// ---------------------------------------------------------------------------------------------
// Panel slides

void PanelSlide::bind(engine::GameObject* panel, const engine::Object* owner) {
  panel_ = engine::Handle<engine::GameObject>(panel);
  owner_ = engine::AnyHandle(owner);
  if (panel && panel->rectTransform()) rest_ = panel->rectTransform()->anchoredPosition();
}

void PanelSlide::slideIn(float seconds, const tween::EasingCurve& curve) {
  enqueue({true, seconds, curve, {}});
}

void PanelSlide::slideOut(float seconds, const tween::EasingCurve& curve,
                          std::function<void()> then) {
  // Hidden at once, even when the slide itself has to wait: a hidden panel takes no second press.
  if (engine::GameObject* panel = panel_.get()) panel->setActive(false);
  enqueue({false, seconds, curve, std::move(then)});
}

void PanelSlide::enqueue(Move move) {
  queue_.push_back(std::move(move));
  startNext();
}

void PanelSlide::startNext() {
  while (!moving_ && !queue_.empty()) {
    Move move = std::move(queue_.front());
    queue_.pop_front();
    begin(std::move(move));
  }
}

void PanelSlide::begin(Move move) {
  engine::GameObject* panel = panel_.get();
  engine::RectTransform* rect = panel ? panel->rectTransform() : nullptr;
  if (!rect) {
    if (move.then) move.then();
    return;
  }
  if (move.in) panel->setActive(true);
  const engine::vec2 target = move.in ? rest_ + kShownOffset : rest_;
  tween::Juice* juice = tween::Juice::Instance.get();
  const bool taken =
      juice && juice->ObjectRegistered(engine::AnyHandle(rect),
                                       tween::TweenRegistry::idFor("Tween", rect->instanceId()));
  if (!juice || !juice->isLive() || taken) {
    engine::log::warning("LifeManager: no free tween scheduler for '" + panel->name() +
                         "'; it moves without sliding");
    rect->setAnchoredPosition(target);
    if (move.then) move.then();
    return;
  }
  moving_ = true;
  current_ = std::move(move);
  // The distance is measured from where the panel is, so a slide that follows an interrupted
  // one still ends on its end position.
  juice->Tween(rect, current_.seconds, target - rect->anchoredPosition(), current_.curve,
               [this, owner = owner_] {
                 if (owner) finish();
               });
}

void PanelSlide::finish() {
  moving_ = false;
  std::function<void()> then = std::move(current_.then);
  current_ = {};
  if (then) then();
  startNext();
}

// ---------------------------------------------------------------------------------------------
// Weekly check

void LifeManager::start() {
  engine::PreferenceStore& prefs = app().prefs();
  const engine::WallClock& clock = app().clock();
  const engine::LocalDateTime now = clock.now();

  LastTimeRead stamp = readLastTime(prefs);
  if (!stamp.present) {
    writeLastTime(prefs, clock);
    stamp = readLastTime(prefs);
  }
  if (stamp.unparseable()) {
    // Without a readable stamp nobody knows when this week began: keep the best score and
    // start counting from now, as on a first run.
    engine::log::warning("LifeManager: \"lasttime\" holds no date-time ('" + stamp.text +
                         "'); it is reset to now and the week is not renewed");
    lastTime = writeLastTime(prefs, clock).toString();
    return;
  }
  lastTime = stamp.text;

  engine::log::info(std::to_string(dayNumber(now)));
  engine::log::info(std::to_string(dayNumber(*stamp.at)));
  const WeeklyDecision decision = decideWeekly(now, *stamp.at, read(prefs, keys::mondaymark));
  if (decision.wholeDays) dateTimenow = now;
  if (decision.logDays) engine::log::info(std::to_string(*decision.wholeDays));
  if (decision.mondaymark) write(prefs, keys::mondaymark, *decision.mondaymark);
  if (decision.renew) renewbestscore();
}

void LifeManager::renewbestscore() {
  engine::PreferenceStore& prefs = app().prefs();
  write(prefs, keys::Canunlocknext, 1);
  write(prefs, keys::Best, 0);
  callOn("GameManager", "resetBestscore");
  // The in-memory stamp keeps the value read at this start; only the store moves on.
  writeLastTime(prefs, app().clock());
}

// ---------------------------------------------------------------------------------------------
// Lives counter

float LifeManager::checktime() {
  const engine::WallClock& clock = app().clock();
  dateTimenow = clock.now();
  const auto last = engine::LocalDateTime::parse(lastTime);
  if (!last) {
    engine::log::warning("LifeManager: the life timer's stamp ('" + lastTime +
                         "') is no date-time; the interval restarts now");
    lastTime = dateTimenow.toString();
    return kLifeSeconds;
  }
  const double lastSeconds = static_cast<double>(last->toSeconds() - epochSeconds());
  const auto elapsed = static_cast<float>(std::abs(clock.secondsSinceEpoch() - lastSeconds));
  const float remaining = kLifeSeconds - elapsed;
  if (remaining > 0) return remaining;
  life = std::min(life + 1, maxlife);
  lastTime = writeLastTime(app().prefs(), clock).toString();
  write(app().prefs(), keys::life, life);
  return remaining;
}

int LifeManager::removelife() {
  if (life <= 0) {
    life = 0;
    showviewadDialog();
    return -1;
  }
  --life;
  lastTime = writeLastTime(app().prefs(), app().clock()).toString();
  write(app().prefs(), keys::life, life);
  return life;
}

// ---------------------------------------------------------------------------------------------
// Offer dialogs

PanelSlide& LifeManager::slideOf(const engine::Handle<engine::GameObject>& field,
                                 PanelSlide& slide) {
  if (slide.panel() != field.get()) slide.bind(field.get(), this);
  return slide;
}

void LifeManager::showviewadDialog() {
  slideOf(addlifepanel, addlifeSlide_).slideIn(kShowSeconds, tween::Curves::ExpoEaseOut());
}

void LifeManager::viewadDialogcancel() {
  slideOf(addlifepanel, addlifeSlide_)
      .slideOut(kDeclineSeconds, tween::Curves::Linear(), thenGame("levelUp"));
}

void LifeManager::viewadDialogsubmit() {
  slideOf(addlifepanel, addlifeSlide_).slideOut(kRetryAcceptSeconds, tween::Curves::ExpoEaseOut());
  requestVideo(kBonusShotRetry, "pos_1");
}

void LifeManager::showcontinusDialog() {
  slideOf(continuspanel, continusSlide_).slideIn(kShowSeconds, tween::Curves::ExpoEaseOut());
}

void LifeManager::continusDialogcancel() {
  app().setTimeScale(1);
  slideOf(continuspanel, continusSlide_)
      .slideOut(kDeclineSeconds, tween::Curves::Linear(), thenGame("Gameover"));
}

void LifeManager::continusDialogsubmit() {
  slideOf(continuspanel, continusSlide_)
      .slideOut(kContinueAcceptSeconds, tween::Curves::ExpoEaseOut());
  requestVideo(kContinue, "pos_2");
}

void LifeManager::getbasketballvideosubmit() { requestVideo(kStoreVideo, "pos_3"); }

void LifeManager::moregames() { callOn("ADManager", "moregames"); }

void LifeManager::requestVideo(int type, std::string_view position) {
  adtype = type;
  callOn("ADManager", "showAD", position);
}

std::function<void()> LifeManager::thenGame(std::string_view operation) {
  return [self = engine::Handle<LifeManager>(this), op = std::string(operation)] {
    if (self) self->callOn("GameManager", op);
  };
}

// ---------------------------------------------------------------------------------------------
// Rewarded-video outcomes

void LifeManager::addlife() {
  countRewardedVideo(app().prefs());
  switch (adtype) {
    case kBonusShotRetry:
      callOn("GameManager", "PlaylastBounsShot");
      break;
    case kContinue:
      callOn("GameManager", "reborn");
      break;
    case kStoreVideo:
      callOn("ItemManager", "successgetcurrentbasketball");
      break;
    default:
      break;
  }
}

void LifeManager::addlifefail() {
  switch (adtype) {
    case kBonusShotRetry:
      callOn("GameManager", "levelUp");
      break;
    case kContinue:
      callOn("GameManager", "Gameover");
      break;
    default:
      break;
  }
}

void LifeManager::callOn(std::string_view object, std::string_view operation,
                         std::string_view text) {
  if (engine::GameObject* target = app().find(object)) target->sendMessage(operation, text);
}

const engine::OperationTable& LifeManager::operations() const {
  static const engine::OperationTable table{
      HOOPS_OP(LifeManager, checktime),
      HOOPS_OP(LifeManager, removelife),
      HOOPS_OP(LifeManager, showviewadDialog),
      HOOPS_OP(LifeManager, viewadDialogcancel),
      HOOPS_OP(LifeManager, viewadDialogsubmit),
      HOOPS_OP(LifeManager, showcontinusDialog),
      HOOPS_OP(LifeManager, continusDialogcancel),
      HOOPS_OP(LifeManager, continusDialogsubmit),
      HOOPS_OP(LifeManager, getbasketballvideosubmit),
      HOOPS_OP(LifeManager, moregames),
      HOOPS_OP(LifeManager, addlife),
      HOOPS_OP(LifeManager, addlifefail),
  };
  return table;
}

}  // namespace progress
