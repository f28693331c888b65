/*
 * Keeps the stock of lives and the weekly best score, and runs the offers that trade a rewarded
 * video for a retry, a continue or a store item. The life timer and the weekly check share one
 * stored time stamp; start() loads it into lastTime, from which the timer counts. An accepted
 * offer records its type and raises a count of waiting requests before it asks for the video. The
 * later reward or failure uses up one request, and the type picks the operation to send. Other
 * objects are reached by name, through messages.
 */
#include "progress/life_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"
#include "progress/player_record.h"
#include "progress/weekly_decision.h"
#include "tween/curves/curves.h"

namespace progress {
namespace {

constexpr float kShowSeconds = 0.6f;
constexpr float kDeclineSeconds = 0.1f;
constexpr float kRetryAcceptSeconds = 0.5f;
constexpr float kContinueAcceptSeconds = 0.6f;

// Kept in adtype while a video is awaited; it decides what addlife() and addlifefail() send.
enum OfferType { kBonusShotRetry = 0, kContinue = 1, kStoreVideo = 2 };

// The start of 1970 in LocalDateTime's own count of seconds; subtracting it puts a parsed stamp on
// the same base as secondsSinceEpoch().
std::int64_t epochSeconds() {
  static const std::int64_t epoch = engine::LocalDateTime{1970, 1, 1, 0, 0, 0}.toSeconds();
  return epoch;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Weekly check

void LifeManager::start() {
  engine::PreferenceStore& prefs = app().prefs();
  const engine::WallClock& clock = app().clock();
  const engine::LocalDateTime now = clock.now();

  LastTimeRead stamp = readLastTime(prefs);
  if (!stamp.present) {
    // On a first run the stamp is written and read back, so the rest of the check has one to work
    // on.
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
  // Gives the seconds left until the next life; zero or less means that this call ended the
  // interval. After twice kLifeSeconds it returns -kLifeSeconds and adds at most one life, because
  // the stamp restarts at now.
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
  // The absolute value counts a clock set back as time passed too: a stamp 100 s ahead of the
  // clock gives 100 s elapsed.
  const auto elapsed = static_cast<float>(std::abs(clock.secondsSinceEpoch() - lastSeconds));
  const float remaining = kLifeSeconds - elapsed;
  if (remaining > 0) return remaining;
  life = std::min(life + 1, maxlife);
  // The stamp restarts even when life was already at maxlife, so a full stock saves up no time
  // towards a later life.
  lastTime = writeLastTime(app().prefs(), clock).toString();
  write(app().prefs(), keys::life, life);
  return remaining;
}

int LifeManager::removelife() {
  // With no life left nothing is spent or saved: the offer opens and -1 is returned.
  if (life <= 0) {
    life = 0;
    showviewadDialog();
    return -1;
  }
  --life;
  // Spending a life restarts the interval, so time already counted towards the next one is
  // dropped.
  lastTime = writeLastTime(app().prefs(), app().clock()).toString();
  write(app().prefs(), keys::life, life);
  return life;
}

// ---------------------------------------------------------------------------------------------
// Offer dialogs

void LifeManager::showviewadDialog() {
  addlifeSlide_.of(addlifepanel.get(), this).slideIn(kShowSeconds, tween::Curves::ExpoEaseOut());
}

void LifeManager::viewadDialogcancel() {
  addlifeSlide_.of(addlifepanel.get(), this)
      .slideOut(kDeclineSeconds, tween::Curves::Linear(), PanelSlide::Hide::Now,
                thenGame("levelUp"));
}

void LifeManager::viewadDialogsubmit() {
  addlifeSlide_.of(addlifepanel.get(), this)
      .slideOut(kRetryAcceptSeconds, tween::Curves::ExpoEaseOut(), PanelSlide::Hide::Now);
  // The slide gets no callback here: the game goes on when addlife() or addlifefail() brings the
  // answer to this request.
  requestVideo(kBonusShotRetry, "pos_1");
}

void LifeManager::showcontinusDialog() {
  continusSlide_.of(continuspanel.get(), this).slideIn(kShowSeconds, tween::Curves::ExpoEaseOut());
}

void LifeManager::continusDialogcancel() {
  app().setTimeScale(1);
  continusSlide_.of(continuspanel.get(), this)
      .slideOut(kDeclineSeconds, tween::Curves::Linear(), PanelSlide::Hide::Now,
                thenGame("Gameover"));
}

void LifeManager::continusDialogsubmit() {
  continusSlide_.of(continuspanel.get(), this)
      .slideOut(kContinueAcceptSeconds, tween::Curves::ExpoEaseOut(), PanelSlide::Hide::Now);
  requestVideo(kContinue, "pos_2");
}

void LifeManager::getbasketballvideosubmit() { requestVideo(kStoreVideo, "pos_3"); }

void LifeManager::moregames() { callOn("ADManager", "moregames"); }

void LifeManager::requestVideo(int type, std::string_view position) {
  // Type and count are set before the message goes out, so an answer arriving during the call
  // already finds its offer.
  adtype = type;
  ++waitingRequests_;
  callOn("ADManager", "showAD", position);
}

bool LifeManager::takeWaitingOffer(std::string_view outcome) {
  // An answer that no offer of this scene asked for (the host's own, a repeat, or one meant for
  // a scene left since) must not start a bonus shot or end a continue just earned.
  if (waitingRequests_ == 0) {
    engine::log::warning("LifeManager: rewarded-video " + std::string(outcome) +
                         " with no offer waiting for it; ignored");
    return false;
  }
  // One request covers one answer: after a single request, a reward brings the count to 0 and a
  // failure that follows is ignored.
  --waitingRequests_;
  return true;
}

std::function<void()> LifeManager::thenGame(std::string_view operation) {
  // The callback may run after this component or the caller's text is gone, so it holds a handle,
  // tested when it runs, and its own copy of the name.
  return [self = engine::Handle<LifeManager>(this), op = std::string(operation)] {
    if (self) self->callOn("GameManager", op);
  };
}

// ---------------------------------------------------------------------------------------------
// Rewarded-video outcomes

void LifeManager::addlife() {
  // Done before the check below, so a reward that no offer waits for is still counted.
  countRewardedVideo(app().prefs());
  if (!takeWaitingOffer("reward")) return;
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
  if (!takeWaitingOffer("failure")) return;
  // A failed kStoreVideo falls to default, and no operation is sent.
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
  // When no object has that name, the message is dropped and the caller is not told.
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
