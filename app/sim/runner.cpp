#include "app/sim/runner.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "app/sim/event_log.h"
#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"

namespace sim {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A temporary data directory that goes away with the run.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hoops-sim-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) {
      path_ = made;
    } else {
      std::fprintf(stderr, "hoops-sim: no temporary data directory; preferences stay in memory\n");
    }
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void printSummary(std::FILE* to, const EventLog& log, engine::App& app) {
  std::string scenes;
  for (const auto& s : log.scenesVisited()) scenes += (scenes.empty() ? "" : " -> ") + s;
  std::fprintf(to, "scenes: %s\n", scenes.empty() ? "(none)" : scenes.c_str());
  const std::string level = log.lastText("levelLabel");
  const std::string score = log.lastText("scoreLabel");
  std::fprintf(to, "level: %s\nscore: %s\nbest: %d\n", level.empty() ? "-" : level.c_str(),
               score.empty() ? "-" : score.c_str(), app.prefs().getInt("Best", 0));
  std::fprintf(to, "ran %.2f s in %lld frames\n", app.time().unscaledTime(),
               static_cast<long long>(app.time().frameCount()));
}

}  // namespace

int run(const RunConfig& config) {
  const Scenario& sc = config.scenario;
  std::FILE* events = nullptr;
  bool closeEvents = false;
  if (config.eventsPath) {
    if (*config.eventsPath == "-") {
      events = stdout;
    } else {
      events = std::fopen(config.eventsPath->c_str(), "w");
      if (!events) {
        std::fprintf(stderr, "hoops-sim: cannot write events to %s\n", config.eventsPath->c_str());
        return 2;
      }
      closeEvents = true;
    }
  }
  std::FILE* human = events == stdout ? stderr : stdout;

  std::unique_ptr<TempDir> temp;
  std::filesystem::path dataDir;
  if (config.dataDir) {
    dataDir = *config.dataDir;
  } else {
    temp = std::make_unique<TempDir>();
    dataDir = temp->path();
  }

  int code = 0;
  try {
    hoops::LaunchOptions launch;
    launch.dataDir = dataDir;
    launch.seed = config.seed.value_or(sc.seed.value_or(1));
    if (sc.screen) launch.screen = {sc.screen->first, sc.screen->second};
    if (config.settingsFile) launch.settings = hoops::loadSettings(*config.settingsFile);
    launch.settings.host.automatic = !config.manualHost.value_or(sc.manualHost.value_or(false));
    hoops::Game game(launch);
    engine::App& app = game.app();

    const std::string scene = config.scene.value_or(sc.scene.value_or(std::string()));
    if (!scene.empty() && app.sceneIndex(scene) < 0) {
      const std::string where =
          config.scene ? "--scene" : config.scenarioFile + ":" + std::to_string(sc.sceneLine);
      std::fprintf(stderr, "%s: unknown scene '%s'\n", where.c_str(), scene.c_str());
      if (closeEvents) std::fclose(events);
      return 2;
    }
    presetPrefs(sc, app);
    if (auto clock = config.clock ? config.clock : sc.clock) app.clock().setFixed(*clock);

    EventLog log(events);
    app.events().addSink(&log);
    Bot bot(app);
    bot.setAutoplay(config.autoplay);
    game.open(scene);

    const double end =
        config.seconds ? *config.seconds : (sc.timed.empty() ? 60.0 : sc.lastTime() + 1.0);
    ScenarioDriver runState(sc, config.scenarioFile, game, bot);
    for (std::int64_t frame = 1;; ++frame) {
      const double now = static_cast<double>(frame) / 60.0;
      if (now > end + 1e-9) break;
      if (!runState.applyDue(now)) break;
      bot.beforeFrame();
      game.frame(kFrame);
      if (app.quitRequested()) break;
    }
    const bool saved = app.prefs().commitPending();
    printSummary(human, log, app);
    app.events().removeSink(&log);
    if (!saved) {
      std::fprintf(stderr, "hoops-sim: at exit %s\n", app.prefs().unsavedSummary().c_str());
      code = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoops-sim: internal error: %s\n", e.what());
    code = 1;
  }
  if (closeEvents)
    std::fclose(events);
  else if (events)
    std::fflush(events);
  return code;
}

}  // namespace sim
