#include "app/sim/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/events/event_line.h"

namespace sim {

namespace {

// Whether `out` is the null device (by its device number, whatever path or descriptor led
// there): what goes there is dropped unread, so its lines need not be built.
bool isNullDevice(std::FILE* out) {
  struct stat target {};
  struct stat null {};
  return ::fstat(::fileno(out), &target) == 0 && ::stat("/dev/null", &null) == 0 &&
         S_ISCHR(target.st_mode) && S_ISCHR(null.st_mode) && target.st_rdev == null.st_rdev;
}

// Opens `path` for writing without waiting: a FIFO that nobody reads would otherwise hold the
// run before its first frame. A FIFO with a reader, a device or a file is written as usual.
std::FILE* openForWriting(const std::string& path, std::string& why) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = errno == ENXIO ? "a FIFO that nobody reads" : std::strerror(errno);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* out = ::fdopen(fd, "w");
  if (!out) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return out;
}

}  // namespace

std::unique_ptr<EventLog> EventLog::open(const std::string& path, std::string& error) {
  std::string why;
  std::FILE* out = path == "-" ? stdout : openForWriting(path, why);
  if (!out) {
    error = "cannot write events to " + path + ": " + why;
    return nullptr;
  }
  auto log = std::make_unique<EventLog>();
  log->out_ = out;
  log->discard_ = isNullDevice(out);
  log->path_ = path == "-" ? "standard output" : path;
  return log;
}

EventLog::~EventLog() { finish(); }

void EventLog::onEvent(double t, std::int64_t frame, std::string_view kind,
                       const nlohmann::json& fields) {
  if (kind == "scene") scenes_.push_back(fields.value("name", ""));
  if (kind == "text") lastTexts_[fields.value("obj", "")] = fields.value("text", "");
  if (!out_ || discard_ || !failure_.empty()) return;
  std::string text = engine::eventLine(t, frame, kind, fields);
  text += '\n';
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) fail();
}

bool EventLog::finish() {
  if (!out_) return failure_.empty();
  std::FILE* out = out_;
  if (failure_.empty() && std::fflush(out) != 0) fail();
  // Cleared before the close, so a second finish(), such as the destructor's after an explicit
  // call, only returns the stored result and closes nothing twice.
  out_ = nullptr;
  if (out != stdout && std::fclose(out) != 0 && failure_.empty()) fail();
  return failure_.empty();
}

void EventLog::fail() {
  failure_ = "cannot write events to " + path_ + ": " + std::strerror(errno);
}

std::string EventLog::lastText(const std::string& label) const {
  auto it = lastTexts_.find(label);
  return it == lastTexts_.end() ? std::string() : it->second;
}

}  // namespace sim
