// hoops-sim: runs the game's scenes headless from a scenario file and writes an event log.
#include <variant>

#include "app/cli/run_command_line.h"
#include "app/sim/runner.h"

int main(int argc, char** argv) {
  auto parsed = hoops::parseRunCommandLine(argc, argv);
  if (const int* exit = std::get_if<int>(&parsed)) return *exit;
  return sim::run(std::get<sim::RunConfig>(parsed));
}
