#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>

namespace hoops {

/// Exit codes of both executables.
enum ExitCode : int {
  kExitOk = 0,           ///< a normal run or quit
  kExitInternal = 1,     ///< an internal error, or data that could not be saved or written
  kExitBadArgument = 2,  ///< a bad argument, settings file or scenario line
};

/// The options both executables take, as given (unset when absent).
struct CommonOptions {
  std::optional<std::filesystem::path> scenario;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<std::string> scene;
  std::optional<std::string> eventsPath;  ///< "-" for standard output
};

/// A command line with `program`'s name and description, --help, --version and the exit
/// codes in its usage, and the options both executables share, written into `out`.
std::unique_ptr<CLI::App> makeCommandLine(const std::string& program,
                                          const std::string& description, CommonOptions& out);

/// Parses `argv` with `cli`. Nothing when the program goes on; otherwise the exit code, after
/// the help or version on standard output, or the problem on standard error.
std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv);

/// Accepts a finite number from `min` to `max` ("nan", "inf" and the like are refused).
CLI::Validator numberFrom(double min, double max);

}  // namespace hoops
