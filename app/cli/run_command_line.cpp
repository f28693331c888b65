/*
 * Turns the headless runner's arguments into a sim::RunConfig. The arguments are first rewritten
 * so that --autoplay may take its value as a separate word, then parsed with the shared options
 * plus the runner's own. Some options write into the config from their callbacks, while others
 * land in locals that are copied over once the parse has succeeded. The scenario is read last, so
 * a bad argument ends the program before the scenario file is opened.
 */
#include "app/cli/run_command_line.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/cli/common_options.h"
#include "app/numbers.h"
#include "app/sim/scenario.h"
#include "engine/events/log.h"

namespace hoops {

namespace {

// `--autoplay human` reads as the player's choice, not as a scenario file called "human": the
// flag's value may stand after it as well as after an equals sign.
std::vector<std::string> joinAutoplayValue(int argc, const char* const* argv) {
  // Works on a copy, since argv is const. {"hoops-sim", "--autoplay", "human"} becomes
  // {"hoops-sim", "--autoplay=human"}, while in "--autoplay run.txt" the second word stays
  // separate and is read as the scenario. Index 0 is the program's name and is skipped.
  std::vector<std::string> args(argv, argv + argc);
  for (std::size_t i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--autoplay" && (args[i + 1] == "bot" || args[i + 1] == "human")) {
      args[i] += "=" + args[i + 1];
      // The value's word must go once it is joined, or it would be parsed again as the positional
      // scenario. The loop reads args.size() afresh each time, so the shorter list is not overrun.
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }
  return args;
}

}  // namespace

std::variant<sim::RunConfig, int> parseRunCommandLine(int argc, const char* const* argv) {
  sim::RunConfig config;
  CommonOptions common;
  auto cli = makeCommandLine(
      "hoops-sim",
      "Runs Hoops headless at exactly 60 frames per second from a scenario file and writes an "
      "event log.",
      common);
  // Naming the scenario both ways is refused by excludes(), so at most one of `positional` and
  // common.scenario is set after the parse.
  std::string positional;
  cli->add_option("SCENARIO", positional, "Scenario file (the same as --scenario)")
      ->excludes("--scenario")
      ->option_text("FILE");
  // The callback dereferences parseNumber without a test because the check has already accepted
  // the same text; dropping the check would make that unsafe.
  cli->add_option_function<std::string>(
         "--seconds", [&](const std::string& v) { config.seconds = *parseNumber(v); },
         "Run this long (default: one second past the last timed line, or 60)")
      ->check(numberFrom(0, sim::kMaxScenarioSeconds))
      ->type_name("S");
  // The check refuses negatives before the cast to unsigned, where -1 would wrap round to
  // 18446744073709551615.
  cli->add_option_function<std::string>(
         "--seed",
         [&](const std::string& v) { config.seed = static_cast<std::uint64_t>(*parseInteger(v)); },
         "Seed of the game's random source (default: the scenario's, else 1)")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            const auto n = parseInteger(v);
            return n && *n >= 0 ? "" : "needs a non-negative whole number, not '" + v + "'";
          },
          ""))
      ->type_name("N");
  cli->add_option_function<std::string>(
         "--clock", [&](const std::string& v) { config.clock = engine::LocalDateTime::parse(v); },
         "Fixed local date and time of the wall clock")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            return engine::LocalDateTime::parse(v) ? "" : "needs \"YYYY-MM-DD HH:MM:SS\"";
          },
          ""))
      ->type_name("\"YYYY-MM-DD HH:MM:SS\"");
  cli->add_option_function<std::string>(
         "--host", [&](const std::string& v) { config.manualHost = v == "manual"; },
         "auto: the stand-in host answers by itself; manual: only the scenario's host lines")
      ->check(CLI::IsMember({"auto", "manual"}))
      ->option_text("auto|manual");
  // Stays empty unless --autoplay is given; the bare flag stores "bot" through the {bot} default.
  // That is how the code after the parse tells no autoplay from the bot.
  std::string player;
  cli->add_flag("--autoplay{bot}", player,
                "The bot shoots whenever the ball is ready; --autoplay human (or =human): a "
                "modelled person plays (see --skill)")
      ->check(CLI::IsMember({"bot", "human"}))
      ->option_text("[bot|human]");
  // Held in a local and copied into the config only for the human player, so --skill has no effect
  // with the bot or without --autoplay.
  std::string skill = "newcomer";
  cli->add_option("--skill", skill, "The modelled person's skill with --autoplay human")
      ->check(CLI::IsMember({"newcomer", "casual", "practised"}))
      ->option_text("newcomer|casual|practised");

  const std::vector<std::string> args = joinAutoplayValue(argc, argv);
  // These pointers refer to the strings inside `args`, which must stay alive and unchanged until
  // the parse returns.
  std::vector<const char*> joined;
  for (const std::string& a : args) joined.push_back(a.c_str());
  if (const auto exit = parseCommandLine(*cli, static_cast<int>(joined.size()), joined.data()))
    return *exit;

  config.autoplay = !player.empty();
  if (player == "human") config.humanSkill = skill;
  config.eventsPath = common.eventsPath;
  config.dataDir = common.dataDir;
  config.settingsFile = common.settingsFile;
  config.scene = common.scene;
  // With neither form given the path is empty, no file is read and the config keeps its default
  // scenario.
  const auto scenarioFile = common.scenario ? *common.scenario : std::filesystem::path(positional);
  if (!scenarioFile.empty()) {
    auto read = sim::readScenario(scenarioFile);
    if (const auto* error = std::get_if<sim::ScenarioError>(&read)) {
      std::fprintf(stderr, "%s\n", engine::log::printable(error->message).c_str());
      return kExitBadArgument;
    }
    config.scenario = std::get<sim::Scenario>(std::move(read));
    config.scenarioFile = scenarioFile.string();
  }
  return config;
}

}  // namespace hoops
