#include "app/sim/human_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

namespace sim {

namespace {

using engine::vec2;
using engine::vec3;

constexpr float kFrameSeconds = 1.0f / 60.0f;   // the runner's fixed frame
constexpr float kTouchSeconds = 1.0f / 120.0f;  // a phone's touch screen reports this often
constexpr float kShortestReaction = 0.15f;
constexpr float kShortestRest = 0.03f;  // the finger on the ball before it moves
constexpr float kLongestRest = 0.12f;
constexpr int kSteadyFrames = 3;
constexpr float kSteadyPixels = 0.5f;
constexpr float kPressScatter = 4;  // s.d. of where on the ball the finger lands, px at 960
constexpr float kReferenceHeight = 960;
// A ball this many ring half-widths to the side when it comes down is wide of the ring.
constexpr float kWideOfTheRing = 1.5f;
// After the ball has come down past the ring on the screen, the person looks at the score
// this long before calling the shot a miss; a ball not seen come down is given this long.
constexpr int kLookAtScoreFrames = 30;
constexpr int kLongestWatchFrames = 4 * 60;
constexpr int kFindBallFrames = 4;
// The intended release stays somewhere a person would still call a flick toward the hoop.
constexpr float kNearestIntent = 0.2f;
constexpr float kFarthestIntent = 1.5f;
constexpr float kWidestTurn = 15;
// Misses in a row on the same side, however the release moved, before the person doubts which
// way a release farther along sends the ball.
constexpr int kSameDepthBeforeDoubt = 3;

constexpr std::array<HumanSkill, 3> kSkills{{
    {"newcomer", 0.3f, 1.1f, 0.08f, 0.35f, 3.0f, 0.12f, 0.12f, 2.0f, 0.55f, 0.15f},
    {"casual", 0.4f, 1.0f, 0.08f, 0.30f, 2.5f, 0.10f, 0.10f, 1.5f, 0.45f, 0.12f},
    {"practised", 0.5f, 0.9f, 0.08f, 0.25f, 2.0f, 0.08f, 0.08f, 1.0f, 0.35f, 0.08f},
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

bool isBall(const engine::GameObject& o) {
  return o.compareTag("BasketBall") || o.compareTag("BasketBallFire");
}

/// `v` turned by `degrees` clockwise on the screen (y up): positive turns to the right.
vec2 turned(vec2 v, float degrees) {
  const float a = -glm::radians(degrees);
  return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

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
      random_(seed),
      intendedFraction_((skill.shortestFraction + skill.longestFraction) / 2) {
  app_.events().addSink(this);
}

HumanPlayer::~HumanPlayer() { app_.events().removeSink(this); }

void HumanPlayer::onEvent(double, std::int64_t, std::string_view kind,
                          const nlohmann::json& fields) {
  if (kind != "sound" || phase_ != Phase::Watching) return;
  const std::string clip = fields.value("clip", std::string());
  if (clip == "rimSound") heardRim_ = true;
  if (clip == "hitboardSound") heardBoard_ = true;
}

float HumanPlayer::normal(float mean, float sd) {
  return std::normal_distribution<float>(mean, sd)(random_);
}

float HumanPlayer::uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(random_);
}

int HumanPlayer::reactionFrames() {
  const float s =
      std::max(kShortestReaction, normal(skill_.reactionSeconds, skill_.reactionSpread));
  return static_cast<int>(std::lround(s / kFrameSeconds));
}

std::optional<HumanPlayer::Sight> HumanPlayer::look() const {
  engine::GameObject* camObject = app_.find("shooterCam");
  engine::GameObject* rim = app_.find("rim");
  if (!camObject || !rim) return std::nullopt;
  const engine::Camera* cam = camObject->getComponent<engine::Camera>();
  const engine::MeshRenderer* ringMesh = rim->getComponent<engine::MeshRenderer>();
  if (!cam || !ringMesh) return std::nullopt;
  const vec3 ring = cam->worldToScreenPoint(rim->transform().position());
  if (ring.z <= 0) return std::nullopt;
  Sight sight;
  sight.ring = {ring.x, ring.y};
  sight.ringDepth = ring.z;
  if (engine::GameObject* fake = app_.find("FakeBasketBall")) {
    const vec3 ball = cam->worldToScreenPoint(fake->transform().position());
    if (ball.z > 0) sight.ball = vec2(ball.x, ball.y);
  }
  // The ring as drawn: its width is where its outline reaches farthest to either side.
  const float r = ringMesh->size.x;
  for (const vec3 edge : {vec3(r, 0, 0), vec3(-r, 0, 0), vec3(0, 0, r), vec3(0, 0, -r)}) {
    const vec3 at = cam->worldToScreenPoint(rim->transform().transformPoint(edge));
    sight.ringHalfWidth = std::max(sight.ringHalfWidth, std::abs(at.x - ring.x));
  }
  return sight;
}

std::string HumanPlayer::scoreShown() const {
  engine::GameObject* label = app_.find("scoreLabel");
  const engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
  return text ? text->text() : std::string();
}

bool HumanPlayer::handleOffers() {
  if (app_.find("gameovermenuPanel")) {
    phase_ = Phase::Stopped;
    return true;
  }
  for (const Offer& offer : kOffers) {
    if (!app_.find(offer.panel)) continue;
    // Read the offer, then decline it with one tap.
    if (tapFrames_ == 0) tapFrames_ = reactionFrames() + 60;
    if (--tapFrames_ == 0) {
      if (auto at = touchPointOf(app_, offer.decline)) {
        app_.input().press(*at);
        app_.input().release(*at);
      }
    }
    return true;
  }
  tapFrames_ = 0;
  return false;
}

bool HumanPlayer::ballReady(const Sight& sight) {
  // A person waits for the court to stop sliding past: the ring holds still on the screen.
  if (lastRing_ && glm::length(sight.ring - *lastRing_) < kSteadyPixels) {
    ++steadyFrames_;
  } else {
    steadyFrames_ = 0;
  }
  lastRing_ = sight.ring;
  return sight.ball && steadyFrames_ >= kSteadyFrames;
}

void HumanPlayer::startStroke(vec2 ball, const Sight& sight) {
  const float scale = app_.screenSize().y / kReferenceHeight;
  const float half = (skill_.longestFraction - skill_.shortestFraction) / 2;
  const float fraction = intendedFraction_ + uniform(-half, half);
  const float turn = intendedTurn_ + normal(0, skill_.directionSpread);
  const vec2 press =
      ball + vec2(normal(0, kPressScatter * scale), normal(0, kPressScatter * scale));
  vec2 path = turned(sight.ring - ball, turn) * fraction;
  if (glm::length(path) < 1) path = {0, 1};  // a swipe has to move the finger
  const vec2 across = glm::normalize(vec2(-path.y, path.x));
  const float bow = uniform(-skill_.bow, skill_.bow) * glm::length(path);
  const float seconds = uniform(skill_.quickestSeconds, skill_.slowestSeconds);
  const float rest = uniform(kShortestRest, kLongestRest);

  touches_.clear();
  touches_.push_back({0, 'p', press});
  for (float t = kTouchSeconds;; t += kTouchSeconds) {
    const float u = std::min(1.0f, t / seconds);
    const float along = u * (0.4f + 0.6f * u);  // the finger speeds up as it goes
    touches_.push_back(
        {rest + u * seconds, 'm', press + path * along + across * (bow * 4 * along * (1 - along))});
    if (u >= 1) break;
  }
  touches_.push_back({rest + seconds, 'r', press + path});
  pressedAt_ = press;
  strokeClock_ = 0;
  phase_ = Phase::Swiping;
  feedTouches();
}

void HumanPlayer::feedTouches() {
  while (!touches_.empty() && touches_.front().at <= strokeClock_ + 1e-6f) {
    const Touch t = touches_.front();
    touches_.pop_front();
    if (t.kind == 'p') app_.input().press(t.position);
    if (t.kind == 'm') app_.input().move(t.position);
    if (t.kind == 'r') {
      // What was in the air before this ball, and the score before it could change it.
      ballsBefore_.clear();
      app_.forEachObject([&](engine::GameObject& o) {
        if (o.activeInHierarchy() && isBall(o)) ballsBefore_.emplace_back(&o);
      });
      scoreAtRelease_ = scoreShown();
      app_.input().release(t.position);
    }
  }
  strokeClock_ += kFrameSeconds;
  if (!touches_.empty()) return;
  phase_ = Phase::Watching;
  thrownBall_ = {};
  watchedFrames_ = 0;
  lastBallOnScreen_.reset();
  wasAboveRing_ = false;
  sawMiss_.reset();
  heardRim_ = heardBoard_ = false;
}

void HumanPlayer::watch() {
  ++watchedFrames_;
  const auto sight = look();
  if (!thrownBall_) {
    // The new ball in the air nearest where the finger was.
    float nearest = std::numeric_limits<float>::max();
    engine::Camera* cam = nullptr;
    if (engine::GameObject* c = app_.find("shooterCam")) cam = c->getComponent<engine::Camera>();
    app_.forEachObject([&](engine::GameObject& o) {
      if (!cam || !o.activeInHierarchy() || !isBall(o)) return;
      for (const auto& before : ballsBefore_) {
        if (before.get() == &o) return;
      }
      const vec3 at = cam->worldToScreenPoint(o.transform().position());
      const float d = glm::length(vec2(at.x, at.y) - pressedAt_);
      if (at.z > 0 && d < nearest) {
        nearest = d;
        thrownBall_ = &o;
      }
    });
    if (!thrownBall_ && watchedFrames_ > kFindBallFrames) {
      phase_ = Phase::Waiting;  // nothing left the hand: try again
      steadyFrames_ = 0;
      lastRing_.reset();
      return;
    }
    if (thrownBall_) ++thrown_;
    return;
  }
  if (scoreShown() != scoreAtRelease_) {
    ++baskets_;
    outcomes_.push_back(true);
    phase_ = Phase::Waiting;
    steadyFrames_ = 0;
    lastRing_.reset();
    return;
  }
  engine::GameObject* ball = thrownBall_.get();
  engine::GameObject* camObject = app_.find("shooterCam");
  const engine::Camera* cam = camObject ? camObject->getComponent<engine::Camera>() : nullptr;
  if (ball && ball->activeInHierarchy() && cam && sight && !sawMiss_) {
    const vec3 at = cam->worldToScreenPoint(ball->transform().position());
    const vec2 now{at.x, at.y};
    if (now.y > sight->ring.y) wasAboveRing_ = true;
    const bool fallingOnScreen = lastBallOnScreen_ && now.y < lastBallOnScreen_->y;
    // Judged where the ball comes down past the ring's height on the screen, or where it
    // turns down without having reached it.
    if (fallingOnScreen && (!wasAboveRing_ || now.y <= sight->ring.y)) {
      Miss miss;
      if (heardBoard_) {
        miss.depth = 1;
      } else if (!wasAboveRing_) {
        miss.depth = -1;
      } else {
        miss.depth = at.z < sight->ringDepth ? -1 : 1;
      }
      const float dx = now.x - sight->ring.x;
      if (std::abs(dx) > kWideOfTheRing * sight->ringHalfWidth) miss.sideways = dx < 0 ? -1 : 1;
      sawMiss_ = miss;
      watchedFrames_ = kLongestWatchFrames - kLookAtScoreFrames;
    }
    lastBallOnScreen_ = now;
  }
  if (watchedFrames_ < kLongestWatchFrames) return;
  judge();
}

void HumanPlayer::judge() {
  outcomes_.push_back(false);
  phase_ = Phase::Waiting;
  steadyFrames_ = 0;
  lastRing_.reset();
  if (!sawMiss_) return;
  Miss miss = *sawMiss_;
  miss.rim = heardRim_;
  const float step = miss.rim ? 0.5f : 1.0f;
  // Letting go farther along is first taken to throw farther; a ball that keeps coming down on
  // the same side however the release moves teaches the person it is the other way round.
  if (miss.depth != 0 && miss.depth == lastDepth_) {
    if (++sameDepthInARow_ >= kSameDepthBeforeDoubt) {
      fartherIsLonger_ = -fartherIsLonger_;
      sameDepthInARow_ = 0;
    }
  } else {
    sameDepthInARow_ = miss.depth != 0 ? 1 : 0;
  }
  lastDepth_ = miss.depth;
  intendedFraction_ -=
      static_cast<float>(fartherIsLonger_ * miss.depth) * step * skill_.fractionStep;
  intendedFraction_ = std::clamp(intendedFraction_, kNearestIntent, kFarthestIntent);
  intendedTurn_ -= static_cast<float>(miss.sideways) * step * skill_.sidewaysStep;
  intendedTurn_ = std::clamp(intendedTurn_, -kWidestTurn, kWidestTurn);
}

void HumanPlayer::beforeFrame() {
  switch (phase_) {
    case Phase::Stopped:
      return;
    case Phase::Waiting: {
      if (handleOffers()) return;
      if (countdown_ > 0) {
        --countdown_;
        return;
      }
      const auto sight = look();
      if (sight && ballReady(*sight)) {
        countdown_ = reactionFrames();
        phase_ = Phase::Reacting;
      } else if (!sight) {
        steadyFrames_ = 0;
        lastRing_.reset();
      }
      return;
    }
    case Phase::Reacting: {
      const auto sight = look();
      if (!sight || !sight->ball) {
        phase_ = Phase::Waiting;
        return;
      }
      if (--countdown_ <= 0) startStroke(*sight->ball, *sight);
      return;
    }
    case Phase::Swiping:
      feedTouches();
      return;
    case Phase::Watching:
      watch();
      return;
  }
}

}  // namespace sim
