#include "app/sim/bot.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "game/shooter.h"

namespace sim {

namespace {

using engine::vec2;
using engine::vec3;

constexpr float kFrameSeconds = 1.0f / 60.0f;  // the runner's fixed frame
constexpr int kWaitLimitFrames = 30 * 60;      // a queued shot waits 30 s for the fake ball
constexpr int kMaxAttempts = 3;
constexpr int kSteadyFrames = 3;
constexpr float kSteadyPixels = 0.5f;
constexpr float kScreenMargin = 12;
// Steep entries leave the most room between ball and rim; below the minimum the ball would
// clip the front of the ring.
constexpr float kPreferredEntry = 56;
constexpr float kMinEntry = 42;
// A miss is aimed this far to the side of the ring (the widest the screen allows): well clear
// of the rim, onto the floor.
constexpr float kMissSideways[] = {1.6f, 1.3f, 1.0f, 0.8f};
// After a throw the bot watches the ball until it has reached the ring and a little more.
constexpr float kWatchAfterFlight = 0.2f;

/// A launch that brings the ball from `from` to `to` at speed `power`, on the high arc.
struct Arc {
  vec3 velocity;     ///< what the ball must be given
  float flightTime;  ///< seconds to the target
  float entryAngle;  ///< degrees below the horizontal at the target
};

/// The physics step integrates velocity before position, so a ball flies the parabola of a
/// launch |g|·dt/2 slower upwards than it was given; the launch is solved on that parabola.
std::optional<Arc> highArc(vec3 from, vec3 to, float power, float gravity, float dt) {
  const vec3 d = to - from;
  const vec2 flat{d.x, d.z};
  const float dist = glm::length(flat);
  if (dist < 1e-3f) return std::nullopt;
  const float rise = d.y;
  const float lag = gravity * dt * 0.5f;
  // Launch speed squared minus power squared, as a function of the flight time.
  const auto excess = [&](float t) {
    const float across = dist / t;
    const float up = rise / t + gravity * t * 0.5f + lag;
    return across * across + up * up - power * power;
  };
  constexpr float kStep = 0.01f;
  constexpr float kLongest = 4.0f;
  // Scan down from the longest flight: the first sign change is the high arc.
  float hi = kLongest;
  float fhi = excess(hi);
  for (float lo = kLongest - kStep; lo > 0.05f; lo -= kStep) {
    const float flo = excess(lo);
    if ((flo < 0) != (fhi < 0)) {
      float a = lo;
      float b = hi;
      for (int i = 0; i < 60; ++i) {
        const float m = 0.5f * (a + b);
        if ((excess(m) < 0) == (flo < 0)) {
          a = m;
        } else {
          b = m;
        }
      }
      const float t = 0.5f * (a + b);
      const vec2 across = flat / dist * (dist / t);
      const float up = rise / t + gravity * t * 0.5f + lag;
      const float arrivalUp = rise / t - gravity * t * 0.5f;
      return Arc{{across.x, up, across.y}, t, glm::degrees(std::atan2(-arrivalUp, dist / t))};
    }
    hi = lo;
    fhi = flo;
  }
  return std::nullopt;
}

/// Where to let go so that the shooter sends a throw of `power` from `from` along `direction`.
/// The shooter's aim points for one power lie on a plane, affine in the release point, so three
/// of them give the release whose aim point is on the line.
std::optional<vec2> releaseFor(const game::Shooter& shooter, const engine::Camera& camera,
                               vec3 from, vec3 direction, float power) {
  const vec3 origin = shooter.aimPoint(camera, {0, 0}, power);
  const vec3 perX = shooter.aimPoint(camera, {1, 0}, power) - origin;
  const vec3 perY = shooter.aimPoint(camera, {0, 1}, power) - origin;
  const glm::mat3 m(perX, perY, -direction);
  if (std::abs(glm::determinant(m)) < 1e-9f) return std::nullopt;
  const vec3 solved = glm::inverse(m) * (from - origin);
  if (solved.z <= 0) return std::nullopt;  // the aim point would lie behind the ball
  return vec2(solved.x, solved.y);
}

bool onScreen(vec2 p, vec2 size) {
  return p.x >= kScreenMargin && p.y >= kScreenMargin && p.x <= size.x - kScreenMargin &&
         p.y <= size.y - kScreenMargin;
}

}  // namespace

Bot::Bot(engine::App& app) : app_(app) {}

void Bot::requestShot(bool miss) { requests_.push_back(miss); }

std::optional<Bot::View> Bot::look() const {
  engine::GameObject* cam = app_.find("shooterCam");
  engine::GameObject* hoop = app_.find("hoop");
  if (!cam || !hoop) return std::nullopt;
  View view;
  view.camera = cam->getComponent<engine::Camera>();
  view.shooter = cam->getComponent<game::Shooter>();
  if (!view.camera || !view.shooter) return std::nullopt;
  // The ring is where its rim spheres are.
  int spheres = 0;
  vec3 sum{0, 0, 0};
  for (const auto& c : hoop->components()) {
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c.get()); sphere && sphere->alive()) {
      sum += hoop->transform().transformPoint(sphere->center);
      ++spheres;
    }
  }
  if (spheres < 3) return std::nullopt;
  view.ring = sum / static_cast<float>(spheres);
  if (engine::GameObject* fake = app_.find("FakeBasketBall")) {
    view.ballShown = true;
    view.ball = fake->transform().position();
  }
  return view;
}

bool Bot::ready(const View& view) {
  // A player waits for the court to stop sliding past after a basket: the ring's place on the
  // screen has to hold still for a few frames.
  const vec3 ring = view.camera->worldToScreenPoint(view.ring);
  const vec2 at{ring.x, ring.y};
  if (lastRingOnScreen_ && glm::length(at - *lastRingOnScreen_) < kSteadyPixels) {
    ++steadyFrames_;
  } else {
    steadyFrames_ = 0;
  }
  lastRingOnScreen_ = at;
  return view.ballShown && ring.z > 0 && steadyFrames_ >= kSteadyFrames;
}

std::optional<Bot::ShotPlan> Bot::plan(bool miss) const {
  const auto view = look();
  if (!view || !view->ballShown) return std::nullopt;
  return planFor(*view, miss, std::nullopt);
}

std::optional<Bot::ShotPlan> Bot::planSwipe(int frames) const {
  const auto view = look();
  if (!view || !view->ballShown) return std::nullopt;
  return planFor(*view, false, frames);
}

std::optional<Bot::ShotPlan> Bot::planFor(const View& view, bool miss,
                                          std::optional<int> frames) const {
  if (!miss) return planAt(view, view.ring, false, frames);
  // Wide of the ring on the side away from the board, as wide as the screen lets the swipe go.
  vec3 side = view.camera->transform().right();
  side.y = 0;
  side = glm::normalize(side);
  if (side.z > 0) side = -side;
  for (float offset : kMissSideways) {
    if (auto shot = planAt(view, view.ring + side * offset, true, frames)) return shot;
  }
  return std::nullopt;
}

std::optional<Bot::ShotPlan> Bot::planAt(const View& view, vec3 target, bool miss,
                                         std::optional<int> frames) const {
  const engine::Camera& cam = *view.camera;
  const float gravity = std::abs(app_.physics().gravity.y);
  const float frameGame = kFrameSeconds * app_.time().timeScale();
  if (frameGame <= 0) return std::nullopt;
  const vec3 ballOnScreen = cam.worldToScreenPoint(view.ball);

  const game::Shooter& shooter = *view.shooter;
  int first = static_cast<int>(std::ceil(shooter.shotTimeMin / frameGame - 1e-4f));
  int last = static_cast<int>(std::floor(shooter.shotTimeMax / frameGame + 1e-4f));
  if (frames) first = last = *frames;

  std::optional<ShotPlan> best;
  float bestScore = std::numeric_limits<float>::max();
  for (int k = first; k <= last; ++k) {
    const float seconds = static_cast<float>(k) * frameGame;
    const float power = shooter.powerFor(seconds);
    const auto arc = highArc(view.ball, target, power, gravity, engine::Time::kFixedDeltaTime);
    if (!arc || (!miss && !frames && arc->entryAngle < kMinEntry)) continue;
    // The scene puts the shot point at the ball in hand, so the aim is measured from the ball
    // the player sees.
    const auto release = releaseFor(shooter, cam, view.ball, glm::normalize(arc->velocity), power);
    if (!release || !onScreen(*release, app_.screenSize())) continue;
    const float score = std::abs(arc->entryAngle - kPreferredEntry);
    if (score >= bestScore) continue;
    bestScore = score;
    best = ShotPlan{
        k,       seconds, power, arc->entryAngle, arc->flightTime, {ballOnScreen.x, ballOnScreen.y},
        *release};
  }
  return best;
}

void Bot::startSwipe(const ShotPlan& shot, bool miss) {
  current_ = shot;
  currentMiss_ = miss;
  phase_ = Phase::Swiping;
  frame_ = 0;
  app_.input().press(shot.press);
}

void Bot::finishShot(bool thrown) {
  phase_ = Phase::Waiting;
  steadyFrames_ = 0;
  lastRingOnScreen_.reset();
  if (thrown) {
    ++thrown_;
    attempts_ = 0;
    const float scale = app_.time().timeScale();
    const float watch =
        (current_.flightTime + kWatchAfterFlight) / (kFrameSeconds * (scale > 0 ? scale : 1));
    watchFrames_ = static_cast<int>(std::ceil(watch));
    if (currentRequested_ && !requests_.empty()) requests_.pop_front();
    return;
  }
  if (++attempts_ < kMaxAttempts) {
    engine::log::warning("bot: the swipe threw nothing; trying again");
    return;
  }
  engine::log::error("bot: three swipes threw nothing; shot dropped");
  attempts_ = 0;
  if (currentRequested_ && !requests_.empty()) requests_.pop_front();
}

void Bot::beforeFrame() {
  switch (phase_) {
    case Phase::Waiting: {
      if (watchFrames_ > 0) {
        --watchFrames_;
        return;
      }
      const bool requested = !requests_.empty();
      if (!requested && !autoplay_) {
        steadyFrames_ = 0;
        lastRingOnScreen_.reset();
        return;
      }
      const auto view = look();
      if (view && ready(*view)) {
        const bool miss = requested && requests_.front();
        if (const auto shot = planFor(*view, miss, std::nullopt)) {
          waited_ = 0;
          currentRequested_ = requested;
          startSwipe(*shot, miss);
          return;
        }
        engine::log::error("bot: no swipe reaches the basket from here; shot dropped");
        if (requested) requests_.pop_front();
        watchFrames_ = 60;
        return;
      }
      if (requested && ++waited_ > kWaitLimitFrames) {
        engine::log::error("bot: no fake ball to shoot within 30 s; shot dropped");
        requests_.pop_front();
        waited_ = 0;
      }
      return;
    }
    case Phase::Swiping: {
      ++frame_;
      if (frame_ <= current_.swipeFrames) {
        const float t = static_cast<float>(frame_) / static_cast<float>(current_.swipeFrames + 1);
        vec2 p = engine::lerp(current_.press, current_.release, t);
        if (p == current_.press) p.y += 1;  // the swipe clock starts at the first movement
        app_.input().move(p);
        return;
      }
      // The rig may have moved since the press: aim again with the power the swipe has made.
      if (const auto view = look(); view && view->ballShown) {
        if (const auto again = planFor(*view, currentMiss_, current_.swipeFrames)) {
          current_.release = again->release;
          current_.flightTime = again->flightTime;
        }
      }
      app_.input().release(current_.release);
      phase_ = Phase::Confirming;
      return;
    }
    case Phase::Confirming: {
      const auto view = look();
      finishShot(!(view && view->ballShown));
      return;
    }
  }
}

}  // namespace sim
