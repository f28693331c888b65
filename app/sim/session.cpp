/*
 * Builds a game, its players and a ScenarioDriver from one configuration, then steps them at a
 * fixed rate. Command-line values come before the scenario's, and those before the defaults. The
 * constructor sets everything up, open() loads the scene, and frame() is then called repeatedly.
 * The configuration is held by reference and must outlive the session.
 */
#include "app/sim/session.h"

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "app/sim/human_player.h"
#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"

namespace sim {

Session::Session(const RunConfig& config, const std::filesystem::path& dataDir,
                 hoops::Settings settings)
    : config_(config) {
  const Scenario& sc = config.scenario;
  hoops::LaunchOptions launch;
  launch.dataDir = dataDir;
  launch.seed = config.seed.value_or(sc.seed.value_or(1));
  if (sc.screen) launch.screen = {sc.screen->first, sc.screen->second};
  launch.settings = std::move(settings);
  launch.settings.host.automatic = !config.manualHost.value_or(sc.manualHost.value_or(false));
  game_ = std::make_unique<hoops::Game>(launch);
  presetPrefs(sc, app());
  if (auto clock = config.clock ? config.clock : sc.clock) app().clock().setFixed(*clock);
  bot_ = std::make_unique<Bot>(app());
  // A modelled person replaces the bot's automatic play, so the two never play at once; the bot
  // still exists to serve `shoot` lines.
  bot_->setAutoplay(config.autoplay && !config.humanSkill);
  if (config.humanSkill) {
    human_ =
        std::make_unique<HumanPlayer>(app(), *humanSkillNamed(*config.humanSkill), launch.seed);
  }
  driver_ = std::make_unique<ScenarioDriver>(sc, config.scenarioFile, *game_, *bot_);
}

Session::~Session() = default;

engine::App& Session::app() { return game_->app(); }

std::optional<std::string> Session::open() {
  const Scenario& sc = config_.scenario;
  const std::string scene = config_.scene.value_or(sc.scene.value_or(std::string()));
  if (!scene.empty() && app().sceneIndex(scene) < 0) {
    const std::string where =
        config_.scene ? "--scene" : config_.scenarioFile + ":" + std::to_string(sc.sceneLine);
    return where + ": unknown scene '" + scene + "'";
  }
  game_->open(scene);
  return std::nullopt;
}

bool Session::frame() {
  // Uses the time at the end of the coming frame: a line at 0.5 falls in the 30th frame. Dividing
  // a frame count avoids the drift of a running sum.
  if (!driver_->applyDue(static_cast<double>(frames_ + 1) / 60.0)) return false;
  if (human_) human_->beforeFrame();
  game_->frame(kFrame);
  ++frames_;
  return true;
}

}  // namespace sim
