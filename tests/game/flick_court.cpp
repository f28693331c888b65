#include "tests/game/flick_court.h"

#include <cmath>
#include <string>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/events.h"
#include "engine/physics/rigidbody.h"
#include "game/game_mgr.h"
#include "game/shooter.h"
#include "scenes/game_tuning.h"

namespace testing_support {

namespace {

using engine::vec2;
using engine::vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSteadyFrames = 3;
constexpr float kSteadyPixels = 0.5f;
constexpr int kWaitFrames = 30 * 60;
// A throw is judged once the ball has had time to come down through the net, bounces included.
constexpr int kFlightFrames = 180;
constexpr int kBasketsToReach = 40;
constexpr int kQuietFrames = static_cast<int>((scenes::game_tuning::kBallLifeTime + 0.5f) * 60.0f);
// A level lasts under a minute with its bonus shot.
constexpr int kFramesPerLevel = 90 * 60;

bool isContact(const std::string& clip) {
  return clip == "rimSound" || clip == "hitboardSound" || clip == "bouncedSound" ||
         clip == "hitnetSound";
}

}  // namespace

/// What the player hears: nets, and whether anything has been touched since the last reset.
class FlickCourt::Ears : public engine::EventSink {
 public:
  void onEvent(double, std::int64_t, std::string_view kind, const nlohmann::json& f) override {
    if (kind != "sound") return;
    const std::string clip = f.value("clip", std::string());
    if (clip == "hitnetSound") ++nets;
    if (isContact(clip)) touched = true;
  }
  int nets = 0;
  bool touched = false;
};

FlickCourt::FlickCourt(std::uint64_t seed) : ears_(std::make_unique<Ears>()) {
  hoops::LaunchOptions options;
  options.seed = seed;
  options.screen = kScreen;
  game_ = std::make_unique<hoops::Game>(options);
  game_->app().events().addSink(ears_.get());
  game_->open("game");
  frame();
  gm_ = game_->app().find("GameManager")->getComponent<game::GameMgr>();
  bot_ = std::make_unique<sim::Bot>(game_->app());
}

FlickCourt::~FlickCourt() { game_->app().events().removeSink(ears_.get()); }

void FlickCourt::frame() {
  if (bot_) bot_->beforeFrame();
  game_->frame(kFrame);
}

int FlickCourt::position() const { return gm_->pointindex; }

bool FlickCourt::reach(int position, int level) {
  if (gm_->currentlevel + 1 < level) {
    bot_->setAutoplay(true);
    for (int f = 0; f < kFramesPerLevel * level; ++f) {
      frame();
      if (gm_->currentlevel + 1 >= level && !gm_->istimeout) break;
    }
    bot_->setAutoplay(false);
    // The bot's shot under way at the level-up comes down first.
    for (int f = 0; f < kWaitFrames && !bot_->idle(); ++f) frame();
    if (gm_->currentlevel + 1 != level) return false;
  }
  for (int shot = 0; shot < kBasketsToReach && !gm_->istimeout; ++shot) {
    const int nets = ears_->nets;
    bot_->requestShot(false);
    for (int f = 0; f < kWaitFrames && !bot_->idle(); ++f) frame();
    for (int f = 0; f < kFlightFrames && ears_->nets == nets; ++f) frame();
    if (ears_->nets > nets && gm_->pointindex == position) {
      // The bot's balls roll away and go back to the pool, so what is heard next is the flick's.
      for (int f = 0; f < kQuietFrames; ++f) frame();
      return waitUntilSteady();
    }
  }
  return false;
}

vec2 FlickCourt::ballOnScreen() const {
  engine::App& app = game_->app();
  engine::GameObject* cam = app.find("shooterCam");
  engine::GameObject* ball = app.find("FakeBasketBall");
  if (!cam || !ball) return {-1, -1};
  const vec3 p =
      cam->getComponent<engine::Camera>()->worldToScreenPoint(ball->transform().position());
  return {p.x, p.y};
}

vec2 FlickCourt::hoopOnScreen() const {
  engine::GameObject* cam = game_->app().find("shooterCam");
  if (!cam) return {-1, -1};
  const vec3 p =
      cam->getComponent<engine::Camera>()->worldToScreenPoint(scenes::game_tuning::kRingCentre);
  return {p.x, p.y};
}

std::optional<vec2> FlickCourt::thrownBallOnScreen() const {
  engine::GameObject* cam = game_->app().find("shooterCam");
  if (!cam) return std::nullopt;
  const engine::Rigidbody* body = cam->getComponent<game::Shooter>()->ballRigidbody.get();
  if (!body) return std::nullopt;
  const vec3 p = cam->getComponent<engine::Camera>()->worldToScreenPoint(
      body->gameObject().transform().position());
  return vec2(p.x, p.y);
}

bool FlickCourt::waitUntilSteady() {
  // As a player does: the ball back in hand and the court no longer sliding past.
  std::optional<vec2> last;
  int steady = 0;
  for (int f = 0; f < kWaitFrames; ++f) {
    const vec2 hoop = hoopOnScreen();
    steady = last && glm::length(hoop - *last) < kSteadyPixels ? steady + 1 : 0;
    last = hoop;
    if (steady >= kSteadyFrames && game_->app().find("FakeBasketBall")) return true;
    frame();
  }
  return false;
}

ThrowSeen FlickCourt::flick(const Flick& f) {
  ThrowSeen seen;
  if (!waitUntilSteady()) return seen;
  const vec2 press = ballOnScreen();
  const vec2 toHoop = hoopOnScreen() - press;
  const float turn = glm::radians(f.turnDegrees);
  const vec2 stroke = f.fraction * vec2(std::cos(turn) * toHoop.x - std::sin(turn) * toHoop.y,
                                        std::sin(turn) * toHoop.x + std::cos(turn) * toHoop.y);
  const vec2 side = vec2(-stroke.y, stroke.x) * f.bow;
  const int moves = std::max(1, static_cast<int>(std::lround(f.seconds / kFrame)));

  engine::Input& input = game_->app().input();
  input.press(press);
  frame();
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    input.move(press + stroke * t + side * std::sin(glm::pi<float>() * t));
    frame();
  }
  const int nets = ears_->nets;
  ears_->touched = false;
  input.release(press + stroke);
  for (int i = 0; i < kFlightFrames; ++i) {
    frame();
    if (ears_->touched) continue;
    // One place per physics step: steps and frames do not keep the same phase from game to game.
    const auto at = thrownBallOnScreen();
    if (at && (seen.track.empty() || *at != seen.track.back())) seen.track.push_back(*at);
  }
  seen.scored = ears_->nets > nets;
  return seen;
}

}  // namespace testing_support
