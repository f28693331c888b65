#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "app/sim/runner.h"
#include "app/sim/scenario.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

/// A scenario file of tests/scenarios.
inline std::filesystem::path scenarioFile(const std::string& name) {
  const char* root = std::getenv("HOOPS_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "tests" / "scenarios" / name;
}

/// Runs a scenario file through the runner; returns its exit code and the event log's lines.
struct SimResult {
  int code = -1;
  std::vector<nlohmann::json> events;

  /// Events of one kind, in order.
  std::vector<nlohmann::json> of(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : events) {
      if (e["ev"] == kind) out.push_back(e);
    }
    return out;
  }
  /// Names of the scenes loaded, in order.
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& e : of("scene")) out.push_back(e["name"]);
    return out;
  }
};

/// Runs a read (or unreadable) scenario through the runner with its data in `dataDir`; returns
/// its exit code and the event log's lines.
inline SimResult runRead(const std::variant<sim::Scenario, sim::ScenarioError>& read,
                         const std::string& file, const std::filesystem::path& dataDir,
                         sim::RunConfig config = {}) {
  SimResult result;
  if (auto* e = std::get_if<sim::ScenarioError>(&read)) {
    ADD_FAILURE() << e->message;
    return result;
  }
  config.scenario = std::get<sim::Scenario>(read);
  config.scenarioFile = file;
  config.dataDir = dataDir;
  const auto log = dataDir / "events.jsonl";
  config.eventsPath = log.string();
  result.code = sim::run(config);
  std::ifstream events(log);
  for (std::string line; std::getline(events, line);)
    result.events.push_back(nlohmann::json::parse(line));
  return result;
}

/// Runs a scenario file of tests/scenarios.
inline SimResult runScenario(const std::string& name, const std::filesystem::path& dataDir,
                             sim::RunConfig config = {}) {
  const auto file = scenarioFile(name);
  return runRead(sim::readScenario(file), file.string(), dataDir, std::move(config));
}

/// Runs scenario text, named "s.txt" in its messages.
inline SimResult runScenarioText(const std::string& text, const std::filesystem::path& dataDir) {
  return runRead(sim::parseScenario(text, "s.txt"), "s.txt", dataDir);
}

}  // namespace testing_support
