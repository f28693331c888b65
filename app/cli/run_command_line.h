#pragma once

#include <variant>

#include "app/sim/runner.h"

namespace hoops {

/// Reads hoops-sim's command line, and the scenario file it names, into a run. The exit code
/// instead when the program ends here: 0 after --help or --version, 2 for a bad argument or a
/// scenario that cannot be read (the reason on standard error).
std::variant<sim::RunConfig, int> parseRunCommandLine(int argc, const char* const* argv);

}  // namespace hoops
