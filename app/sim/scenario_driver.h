#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/scenario.h"
#include "engine/math/math.h"

namespace engine {
class App;
}
namespace hoops {
class Game;
}

namespace sim {

class Bot;

/// Where a player would touch to hit the named object: a UI element's centre or a collider's
/// projection through the main camera.
std::optional<engine::vec2> touchPointOf(engine::App& app, const std::string& name);

/// Writes the scenario's preset preferences into the app's store (before the first frame).
void presetPrefs(const Scenario& scenario, engine::App& app);

/// Feeds a scenario's timed lines into a running game as their times come, for the headless
/// runner and the desktop alike. The lines due for a frame run at that frame's start (the app's
/// frame-start hook, which the driver holds while it lives), followed by the bot's input, so
/// that everything a line does carries the frame it ran in.
class ScenarioDriver {
 public:
  /// `file` names the scenario in log lines. The scenario, game and bot must outlive it.
  ScenarioDriver(const Scenario& scenario, std::string file, hoops::Game& game, Bot& bot);
  ~ScenarioDriver();
  ScenarioDriver(const ScenarioDriver&) = delete;
  ScenarioDriver& operator=(const ScenarioDriver&) = delete;

  /// Takes the lines due by unscaled time `now` for the next frame; false when a `stop` line
  /// is among them, in which case that frame must not run.
  bool applyDue(double now);

 private:
  void runDue();
  void apply(const TimedLine& t);
  std::string where(const TimedLine& t) const;

  const Scenario& scenario_;
  std::string file_;
  hoops::Game& game_;
  Bot& bot_;
  std::size_t next_ = 0;
  std::vector<const TimedLine*> due_;
};

}  // namespace sim
