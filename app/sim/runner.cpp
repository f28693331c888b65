/*
 * Carries one headless session from its configuration to a process exit code. run() prepares
 * settings, event log and data directory, builds the session, attaches the log to the app's events
 * and lets play() step the frames. Preferences are committed and the summary printed while the app
 * still exists; the log is closed after the session is gone. A failed save or summary sets the
 * code to 1 without skipping the steps after it.
 */
#include "app/sim/runner.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include "app/bootstrap.h"
#include "app/sim/event_log.h"
#include "app/sim/session.h"
#include "app/temporary_data_dir.h"
#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/prefs/preference_store.h"

namespace sim {
namespace {

/// False when the summary did not reach `to` (a full disk, a closed pipe).
bool printSummary(std::FILE* to, const EventLog& log, engine::App& app) {
  std::string scenes;
  for (const auto& s : log.scenesVisited()) scenes += (scenes.empty() ? "" : " -> ") + s;
  std::fprintf(to, "scenes: %s\n", scenes.empty() ? "(none)" : scenes.c_str());
  const std::string level = log.lastText("levelLabel");
  const std::string score = log.lastText("scoreLabel");
  std::fprintf(to, "level: %s\nscore: %s\nbest: %d\n", level.empty() ? "-" : level.c_str(),
               score.empty() ? "-" : score.c_str(), app.prefs().getInt("Best", 0));
  std::fprintf(to, "ran %.2f s in %lld frames\n", app.time().unscaledTime(),
               static_cast<long long>(app.time().frameCount()));
  // The text may still sit in a buffer, so the flush brings out a late error; ferror catches one
  // left by an earlier fprintf.
  return std::fflush(to) == 0 && !std::ferror(to);
}

/// Plays the session until the run's end, a `stop` line, a quit or a failed log write.
void play(Session& session, const RunConfig& config, const EventLog& log) {
  const Scenario& sc = config.scenario;
  // An explicit length wins. Otherwise a last line at 2.0 gives an end of 3.0, so the loop admits
  // frames while frames() + 1 is at most 180.
  const double end =
      config.seconds ? *config.seconds : (sc.timed.empty() ? 60.0 : sc.lastTime() + 1.0);
  while (static_cast<double>(session.frames() + 1) / 60.0 <= end + 1e-9) {
    if (!session.frame() || session.app().quitRequested() || !log.failure().empty()) break;
  }
}

}  // namespace

int run(const RunConfig& config) {
  // A closed output pipe ("hoops-sim --events - | head -1") is a failed write to report, and
  // the run still ends through its own exit, which removes its temporary data directory.
  std::signal(SIGPIPE, SIG_IGN);
  hoops::Settings settings;
  if (config.settingsFile) {
    auto loaded = hoops::loadSettings(*config.settingsFile, hoops::SettingsFile::Named);
    if (const auto* error = std::get_if<hoops::SettingsError>(&loaded)) {
      std::fprintf(stderr, "hoops-sim: %s\n", engine::log::printable(error->message).c_str());
      return 2;
    }
    settings = std::get<hoops::Settings>(std::move(loaded));
  }

  std::unique_ptr<EventLog> log = std::make_unique<EventLog>();
  if (config.eventsPath) {
    std::string error;
    log = EventLog::open(*config.eventsPath, error);
    if (!log) {
      std::fprintf(stderr, "hoops-sim: %s\n", engine::log::printable(error).c_str());
      return 2;
    }
  }
  // When the JSON lines take standard output, the summary moves to standard error so the two do
  // not mix.
  std::FILE* human = log->toStandardOutput() ? stderr : stdout;

  // Declared outside the try block so that the directory outlives the session using it.
  std::optional<hoops::TemporaryDataDir> temp;
  if (!config.dataDir) {
    temp.emplace();
    if (temp->path().empty()) {
      std::fprintf(stderr, "hoops-sim: no temporary data directory, so nothing could be saved\n");
      return 1;
    }
  }
  const std::filesystem::path dataDir = config.dataDir ? *config.dataDir : temp->path();

  int code = 0;
  try {
    Session session(config, dataDir, std::move(settings));
    engine::App& app = session.app();
    // Attached before open() so that events raised while opening are logged too. The log is
    // declared before the session and outlives it, even when an exception unwinds.
    app.events().addSink(log.get());
    if (const auto problem = session.open()) {
      app.events().removeSink(log.get());
      std::fprintf(stderr, "%s\n", problem->c_str());
      return 2;
    }
    play(session, config, *log);
    const bool saved = app.prefs().commitBeforeExit();
    const bool summarised = printSummary(human, *log, app);
    app.events().removeSink(log.get());
    if (!saved) {
      std::fprintf(stderr, "hoops-sim: at exit %s\n", app.prefs().unsavedSummary().c_str());
      code = 1;
    }
    if (!summarised) {
      std::fprintf(stderr, "hoops-sim: cannot write the summary to %s: %s\n",
                   human == stdout ? "standard output" : "standard error", std::strerror(errno));
      code = 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoops-sim: internal error: %s\n", e.what());
    code = 1;
  }
  // Closing can reveal a write error that buffering hid; a failure that ended play() early is
  // reported here as well.
  if (!log->finish()) {
    std::fprintf(stderr, "hoops-sim: %s\n", log->failure().c_str());
    code = 1;
  }
  return code;
}

}  // namespace sim
