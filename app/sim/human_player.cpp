#include "app/sim/human_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "scenes/game_tuning.h"

namespace sim {

namespace {

using engine::vec2;

constexpr float kFrameSeconds = 1.0f / 60.0f;  // the runner's fixed frame
constexpr float kShortestReaction = 0.15f;
constexpr int kSteadyFrames = 3;
constexpr float kSteadyPixels = 0.5f;
// After the release the person follows the ball down before judging the shot.
constexpr float kWatchAfterFlight = 0.3f;
constexpr float kWatchWithoutPlan = 1.6f;

constexpr std::array<HumanSkill, 3> kSkills{{
    {"newcomer", 0.18f, 30, 0.05f, 0.3f, 0.55f, 0.15f},
    {"casual", 0.15f, 18, 0.03f, 0.4f, 0.45f, 0.12f},
    {"practised", 0.12f, 8, 0.02f, 0.5f, 0.35f, 0.08f},
}};

/// The offers a person declines, by the panel that shows them and the button that declines.
struct Offer {
  const char* panel;
  const char* decline;
};
constexpr std::array<Offer, 2> kOffers{{
    {"continuspanel", "continusDialogcancel"},
    {"addlifepanel", "viewadDialogcancel"},
}};

}  // namespace

std::optional<HumanSkill> humanSkillNamed(std::string_view name) {
  for (const HumanSkill& s : kSkills) {
    if (name == s.name) return s;
  }
  return std::nullopt;
}

HumanPlayer::HumanPlayer(engine::App& app, const HumanSkill& skill, std::uint64_t seed)
    : app_(app),
      skill_(skill),
      eye_(app),
      random_(seed),
      pixelScale_(app.screenSize().y / kReferenceHeight) {
  const float sd = skill_.firstGuessPixels * pixelScale_ * std::sqrt(0.5f);
  releaseBias_ = {normal(0, sd), normal(0, sd)};
  durationBias_ = normal(0, skill_.firstGuessSeconds);
  app_.events().addSink(this);
}

HumanPlayer::~HumanPlayer() { app_.events().removeSink(this); }

void HumanPlayer::onEvent(double, std::int64_t, std::string_view kind,
                          const nlohmann::json& fields) {
  if (kind == "sound" && fields.value("clip", std::string()) == "hitnetSound") ++netsHeard_;
}

float HumanPlayer::normal(float mean, float sd) {
  return std::normal_distribution<float>(mean, sd)(random_);
}

int HumanPlayer::reactionFrames() {
  const float s =
      std::max(kShortestReaction, normal(skill_.reactionSeconds, skill_.reactionSpread));
  return static_cast<int>(std::lround(s / kFrameSeconds));
}

bool HumanPlayer::handleOffers() {
  if (app_.find("gameovermenuPanel")) {
    phase_ = Phase::Stopped;
    return true;
  }
  for (const Offer& offer : kOffers) {
    if (!app_.find(offer.panel)) continue;
    // Read the offer, then decline it: one tap, pressed and released a frame apart.
    if (tapFrames_ == 0) tapFrames_ = reactionFrames() + 60;
    if (--tapFrames_ == 1) {
      if (auto at = touchPointOf(app_, offer.decline)) app_.input().press(*at);
    } else if (tapFrames_ == 0) {
      if (auto at = touchPointOf(app_, offer.decline)) app_.input().release(*at);
    }
    return true;
  }
  tapFrames_ = 0;
  return false;
}

bool HumanPlayer::ballReady() {
  // A person waits for the court to stop sliding past: the ring holds still on the screen.
  const auto ring = eye_.ringOnScreen();
  if (ring && lastRing_ && glm::length(*ring - *lastRing_) < kSteadyPixels) {
    ++steadyFrames_;
  } else {
    steadyFrames_ = 0;
  }
  lastRing_ = ring;
  return ring && app_.find("FakeBasketBall") && steadyFrames_ >= kSteadyFrames;
}

void HumanPlayer::startSwipe() {
  const float frameGame = kFrameSeconds * timeScale();
  const float intended = std::max(frameGame, skill_.preferredSeconds + durationBias_);
  const int intendedFrames = std::max(1, static_cast<int>(std::lround(intended / frameGame)));
  const auto aim = eye_.planSwipe(intendedFrames);
  if (!aim) {
    // Nothing to aim at from here; look again after a while.
    phase_ = Phase::Waiting;
    countdown_ = 30;
    return;
  }
  const float made = std::max(frameGame, normal(intended, kDurationScatter));
  swipeFrames_ = std::max(1, static_cast<int>(std::lround(made / frameGame)));
  const float spread = kReleaseScatter * pixelScale_;
  press_ = aim->press;
  release_ = aim->release + releaseBias_ + spotBias() + vec2(normal(0, spread), normal(0, spread));
  path_ = release_ - press_;
  if (glm::length(path_) < 1) path_ = {0, 1};  // a swipe has to move the finger
  frame_ = 0;
  phase_ = Phase::Swiping;
  app_.input().press(press_);
}

std::pair<int, int> HumanPlayer::spot() const {
  engine::GameObject* rig = app_.find("shooter");
  if (!rig) return {0, 0};
  const engine::vec3 at = rig->transform().position();
  return {static_cast<int>(std::lround(at.x * 10)), static_cast<int>(std::lround(at.z * 10))};
}

engine::vec2& HumanPlayer::spotBias() {
  const auto key = spot();
  auto found = spotBias_.find(key);
  if (found == spotBias_.end()) {
    const float sd = skill_.firstGuessPixels * pixelScale_ * std::sqrt(0.5f);
    found = spotBias_.emplace(key, vec2(normal(0, sd), normal(0, sd))).first;
  }
  return found->second;
}

float HumanPlayer::timeScale() const {
  const float scale = app_.time().timeScale();
  return scale > 0 ? scale : 1;
}

void HumanPlayer::learnFromMiss() {
  // What the arc showed the person: how far the release was from where this swipe time needed
  // it, and whether the throw came out soft.
  if (needed_) {
    const vec2 correction = 0.5f * skill_.learning * (release_ - needed_->release);
    releaseBias_ -= correction;
    spotBias() -= correction;
  }
  const float made = static_cast<float>(swipeFrames_) * kFrameSeconds * timeScale();
  const float quickest = scenes::game_tuning::kShot.shotTimeMin;
  if (made > quickest) durationBias_ -= skill_.learning * (made - quickest);
}

void HumanPlayer::beforeFrame() {
  switch (phase_) {
    case Phase::Stopped:
      return;
    case Phase::Waiting:
      if (handleOffers()) return;
      if (countdown_ > 0) {
        --countdown_;
        return;
      }
      if (ballReady()) {
        countdown_ = reactionFrames();
        phase_ = Phase::Reacting;
      }
      return;
    case Phase::Reacting:
      if (!app_.find("FakeBasketBall")) {
        phase_ = Phase::Waiting;
        return;
      }
      if (--countdown_ <= 0) startSwipe();
      return;
    case Phase::Swiping: {
      ++frame_;
      if (frame_ <= swipeFrames_) {
        const float t = static_cast<float>(frame_) / static_cast<float>(swipeFrames_);
        app_.input().move(press_ + path_ * t);
        return;
      }
      // Judged later against where this swipe time needed the release, seen before it flies.
      needed_ = eye_.planSwipe(swipeFrames_);
      app_.input().release(press_ + path_);
      netsAtRelease_ = netsHeard_;
      phase_ = Phase::Confirming;
      return;
    }
    case Phase::Confirming: {
      if (app_.find("FakeBasketBall")) {
        phase_ = Phase::Waiting;  // nothing left the hand: try again
        return;
      }
      ++thrown_;
      const float watch = needed_ ? needed_->flightTime + kWatchAfterFlight : kWatchWithoutPlan;
      countdown_ = static_cast<int>(std::ceil(watch / (kFrameSeconds * timeScale())));
      phase_ = Phase::Watching;
      return;
    }
    case Phase::Watching:
      if (--countdown_ > 0) return;
      if (netsHeard_ > netsAtRelease_) {
        ++baskets_;
      } else {
        learnFromMiss();
      }
      phase_ = Phase::Waiting;
      steadyFrames_ = 0;
      lastRing_.reset();
      return;
  }
}

}  // namespace sim
