/*
 * Builds the command line that both executables start from and turns the outcome of a parse into
 * an exit code. A caller gets the parser from makeCommandLine, adds its own options to it and
 * hands it to parseCommandLine. Values arrive through callbacks that write straight into the
 * caller's CommonOptions, so that object must stay in place until the parse is done. Checks run
 * before those callbacks, so a refused word never reaches the options.
 */
#include "app/cli/common_options.h"

#include <cstdio>

#include "app/cli/version.h"
#include "app/numbers.h"

namespace hoops {
namespace {

// The callback keeps a reference to `out`, not a copy. T(value) is an explicit conversion, so one
// template fills both the string and the path options.
template <class T>
std::function<void(const std::string&)> into(std::optional<T>& out) {
  return [&out](const std::string& value) { out = T(value); };
}

// A path option given as an empty word ("--data-dir ''") names nothing to use.
const CLI::Validator kNamed(
    [](std::string& text) -> std::string {
      return text.empty() ? "needs a name, not an empty word" : "";
    },
    "");

std::string numberText(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

// Each option once, by its long name (a flag's default value is the help text's business), with
// its value's form as the option gives it.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_name(const CLI::Option* opt, bool positional) const override {
    return opt->get_name(positional, false);
  }
};

}  // namespace

std::unique_ptr<CLI::App> makeCommandLine(const std::string& program,
                                          const std::string& description, CommonOptions& out) {
  auto cli = std::make_unique<CLI::App>(description, program);
  cli->formatter(std::make_shared<HelpFormatter>());
  cli->set_version_flag("--version", program + " " + kVersion, "Print the version and exit");
  cli->footer(
      "Exit codes: 0 normal run or quit, 1 internal error or data that could not be saved, "
      "2 bad argument, settings file or scenario line.");
  cli->add_option_function<std::string>("--scenario", into(out.scenario),
                                        "Scenario file: set-up and timed lines fed into the game")
      ->option_text("FILE")
      ->check(kNamed);
  cli->add_option_function<std::string>("--events", into(out.eventsPath),
                                        "Write every game event as a JSON line to FILE (- for "
                                        "standard output)")
      ->type_name("FILE")
      ->check(kNamed);
  cli->add_option_function<std::string>("--data-dir", into(out.dataDir),
                                        "Keep the saved record in DIR")
      ->type_name("DIR")
      ->check(kNamed);
  cli->add_option_function<std::string>("--settings", into(out.settingsFile),
                                        "Settings file (JSON); a named file must exist")
      ->type_name("FILE")
      ->check(kNamed);
  cli->add_option_function<std::string>("--scene", into(out.scene),
                                        "Start in scene NAME instead of the first one")
      ->type_name("NAME")
      ->check(kNamed);
  return cli;
}

std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv) {
  try {
    cli.parse(argc, argv);
    // The help and version exceptions derive from ParseError, so their handlers must stand before
    // its own; after it, --help would print as an error and exit with 2.
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    std::fputs(cli.help().c_str(), stdout);
    return kExitOk;
  } catch (const CLI::CallForAllHelp&) {
    std::fputs(cli.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    std::printf("%s\n", e.what());
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "%s: %s\n  (see %s --help)\n", cli.get_name().c_str(), e.what(),
                 cli.get_name().c_str());
    return kExitBadArgument;
  }
}

// Both bounds are included. The lambda copies `range`, `min` and `max` because the validator
// outlives this call. An empty result means accepted; with 0 and 3600, "3601" gives "needs a
// number from 0 to 3600, not '3601'".
CLI::Validator numberFrom(double min, double max) {
  const std::string range = "a number from " + numberText(min) + " to " + numberText(max);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        const auto v = parseNumber(text);
        if (v && *v >= min && *v <= max) return {};
        return "needs " + range + ", not '" + text + "'";
      },
      "");
}

}  // namespace hoops
