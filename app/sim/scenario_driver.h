#pragma once

#include <cstddef>
#include <optional>
#include <string>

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
/// runner and the desktop alike.
class ScenarioDriver {
 public:
  /// `file` names the scenario in log lines. The scenario, game and bot must outlive it.
  ScenarioDriver(const Scenario& scenario, std::string file, hoops::Game& game, Bot& bot)
      : scenario_(scenario), file_(std::move(file)), game_(game), bot_(bot) {}

  /// Applies the timed lines due by unscaled time `now`; false once the run must stop.
  bool applyDue(double now);

 private:
  bool apply(const TimedLine& t);
  std::string where(const TimedLine& t) const;

  const Scenario& scenario_;
  std::string file_;
  hoops::Game& game_;
  Bot& bot_;
  std::size_t next_ = 0;
  std::optional<engine::vec2> pendingRelease_;
};

}  // namespace sim
