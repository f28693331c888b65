/*
 * Starts the opener program without waiting for it, and keeps each child's process id so that a
 * later call can collect its exit status.
 */
#include "frontend/desktop/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/events/log.h"

extern char** environ;

namespace frontend {

// Collects only children that have already finished; WNOHANG keeps destruction from waiting on one
// still running.
LinkOpener::~LinkOpener() { reapFinished(); }

void LinkOpener::reapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;  // finished, or no longer our child
  });
}

std::optional<pid_t> LinkOpener::open(const std::string& url) {
  reapFinished();
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so strerror takes `failed` and not errno.
  if (failed != 0) {
    engine::log::error("cannot open " + engine::log::printable(url, engine::log::Escape::nonAscii) +
                       ": " + program_ + " (" + std::strerror(failed) + ")");
    return std::nullopt;
  }
  running_.push_back(pid);
  return pid;
}

}  // namespace frontend
