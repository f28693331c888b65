// hoops-sim: runs the game's scenes headless from a scenario file and writes an event log.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "app/sim/runner.h"

namespace {

constexpr const char* kUsage =
    "usage: hoops-sim [--events FILE|-] [--data-dir DIR] [--settings FILE] [--seconds S] [--seed "
    "N]\n"
    "                 [--clock \"YYYY-MM-DD HH:MM:SS\"] [--scene NAME] [--host auto|manual]\n"
    "                 [--autoplay] [SCENARIO]\n";

int usage(const std::string& problem) {
  std::fprintf(stderr, "hoops-sim: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  sim::RunConfig config;
  std::string scenarioPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--autoplay") {
      config.autoplay = true;
    } else if (arg == "--events" || arg == "--data-dir" || arg == "--settings" ||
               arg == "--seconds" || arg == "--seed" || arg == "--clock" || arg == "--scene" ||
               arg == "--host") {
      const char* v = value();
      if (!v) return usage(std::string(arg) + " needs a value");
      const std::string_view s = v;
      if (arg == "--events") {
        config.eventsPath = std::string(s);
      } else if (arg == "--data-dir") {
        config.dataDir = std::filesystem::path(s);
      } else if (arg == "--settings") {
        config.settingsFile = std::filesystem::path(s);
      } else if (arg == "--seconds") {
        auto n = sim::parseNumber(s);
        if (!n || *n <= 0) return usage("--seconds needs a positive number");
        config.seconds = *n;
      } else if (arg == "--seed") {
        auto n = sim::parseInteger(s);
        if (!n || *n < 0) return usage("--seed needs a non-negative whole number");
        config.seed = static_cast<std::uint64_t>(*n);
      } else if (arg == "--clock") {
        auto c = engine::LocalDateTime::parse(s);
        if (!c) return usage("--clock needs \"YYYY-MM-DD HH:MM:SS\"");
        config.clock = *c;
      } else if (arg == "--scene") {
        config.scene = std::string(s);
      } else {
        if (s != "auto" && s != "manual") return usage("--host is auto or manual");
        config.manualHost = s == "manual";
      }
    } else if (arg.starts_with("-") && arg != "-") {
      return usage("unknown option " + std::string(arg));
    } else if (scenarioPath.empty()) {
      scenarioPath = std::string(arg);
    } else {
      return usage("only one scenario file");
    }
  }

  if (!scenarioPath.empty()) {
    std::ifstream in(scenarioPath, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read the scenario\n", scenarioPath.c_str());
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = sim::parseScenario(text.str(), scenarioPath);
    if (auto* error = std::get_if<sim::ScenarioError>(&parsed)) {
      std::fprintf(stderr, "%s\n", error->message.c_str());
      return 2;
    }
    config.scenario = std::get<sim::Scenario>(std::move(parsed));
    config.scenarioFile = scenarioPath;
  }
  return sim::run(config);
}
