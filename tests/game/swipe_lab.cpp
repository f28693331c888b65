/*
 * Plays single swipes in a real game instance at fixed 1/60 s steps and reports whether each went
 * in. The constructor opens the game scene and hooks a sound counter into its event log; a shot
 * then waits for the ball, places the rig, turns the swipe into scenario text and lets the
 * scenario driver feed it in frame by frame. The result is the counter's growth, so shots on one
 * game must run one after another.
 */
#include "tests/game/swipe_lab.h"

#include <cstdio>
#include <string>
#include <variant>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "app/sim/scenario.h"
#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/events/events.h"
#include "game/game_mgr.h"

namespace testing_support {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFlightFrames = 210;  // long enough for the highest lob to come down
constexpr int kBallWaitFrames = 180;
}  // namespace

/// Counts the net's sounds: one per ball through the ring.
class SwipeLab::NetCounter : public engine::EventSink {
 public:
  void onEvent(double, std::int64_t, std::string_view kind, const nlohmann::json& f) override {
    if (kind == "sound" && f.value("clip", std::string()) == "hitnetSound") ++count;
  }
  int count = 0;
};

SwipeLab::SwipeLab(std::uint64_t seed) : nets_(std::make_unique<NetCounter>()) {
  hoops::LaunchOptions options;
  options.seed = seed;
  options.screen = kScreen;
  game_ = std::make_unique<hoops::Game>(options);
  game_->app().events().addSink(nets_.get());
  game_->open("game");
  runFrames(2);
  gm_ = game_->app().find("GameManager")->getComponent<game::GameMgr>();
}

// The counter has to leave the event log here: nets_ is declared after game_, so it is destroyed
// first and the game would be left holding a dangling sink.
SwipeLab::~SwipeLab() { game_->app().events().removeSink(nets_.get()); }

engine::App& SwipeLab::app() { return game_->app(); }

int SwipeLab::positions() const { return static_cast<int>(gm_->points.size()); }

void SwipeLab::runFrames(int n) {
  for (int i = 0; i < n; ++i) game_->frame(kFrame);
}

void SwipeLab::standAt(int p) {
  // `p` indexes points unchecked, so callers keep it within 0 to positions() - 1.
  gm_->setTimeRemaining(1000);
  gm_->pointindex = p;
  gm_->iswitching = true;
  engine::Transform& rig = gm_->shooter->transform();
  rig.setPosition(gm_->points[static_cast<std::size_t>(p)]->transform().position());
  rig.lookAt(gm_->centerobject->transform().position());
  runFrames(1);
}

engine::vec2 SwipeLab::ballOnScreen() const {
  engine::App& app = game_->app();
  engine::GameObject* cam = app.find("shooterCam");
  engine::GameObject* ball = app.find("FakeBasketBall");
  if (!cam || !ball) return {-1, -1};
  const engine::vec3 p =
      cam->getComponent<engine::Camera>()->worldToScreenPoint(ball->transform().position());
  return {p.x, p.y};
}

bool SwipeLab::waitForBall() {
  for (int i = 0; i < kBallWaitFrames; ++i) {
    if (game_->app().find("FakeBasketBall")) return true;
    runFrames(1);
  }
  return false;
}

bool SwipeLab::shoot(int p, int frames, engine::vec2 release) {
  if (!waitForBall()) return false;
  standAt(p);
  const engine::vec2 press = ballOnScreen();
  // Each line at the middle of its frame, so that it applies in exactly that frame.
  std::string text;
  char line[96];
  const auto at = [&](int frame, const char* what, engine::vec2 xy) {
    std::snprintf(line, sizeof line, "at %.6f %s %.2f %.2f\n", (frame - 0.5) / 60.0, what, xy.x,
                  xy.y);
    text += line;
  };
  // With `frames` = 12 the press lands in frame 1, the moves in frames 2 to 13 and the release in
  // frame 14, 12 frames or 0.2 s after the first move.
  at(1, "press", press);
  for (int i = 1; i <= frames; ++i) {
    at(1 + i, "move", engine::lerp(press, release, static_cast<float>(i) / frames));
  }
  at(2 + frames, "release", release);
  auto parsed = sim::parseScenario(text, "swipe");
  const sim::Scenario scenario = std::get<sim::Scenario>(std::move(parsed));
  sim::Bot idle(game_->app());
  sim::ScenarioDriver driver(scenario, "swipe", *game_, idle);
  // Read after the wait and set-up frames, so net sounds from those do not score for this swipe.
  const int before = nets_->count;
  for (int f = 1; f <= frames + 2 + kFlightFrames; ++f) {
    driver.applyDue(f / 60.0);
    game_->frame(kFrame);
  }
  return nets_->count > before;
}

}  // namespace testing_support
