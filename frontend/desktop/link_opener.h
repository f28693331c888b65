#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace frontend {

/// Opens addresses with the desktop's opener program (xdg-open): the address is the program's
/// one argument, handed over as an argument vector, never through a shell. The program runs
/// on its own; finished ones are reaped at the next open and when the opener goes.
class LinkOpener {
 public:
  explicit LinkOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  /// Starts the program with `url`; its process id, or nothing (logged) when it cannot start.
  /// Callers filter the address first (engine::App::openUrl does).
  std::optional<pid_t> open(const std::string& url);

 private:
  void reapFinished();

  std::string program_;
  std::vector<pid_t> running_;
};

}  // namespace frontend
