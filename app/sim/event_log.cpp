#include "app/sim/event_log.h"

#include <sys/stat.h>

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

}  // namespace

std::unique_ptr<EventLog> EventLog::open(const std::string& path, std::string& error) {
  std::FILE* out = path == "-" ? stdout : std::fopen(path.c_str(), "w");
  if (!out) {
    error = "cannot write events to " + path + ": " + std::strerror(errno);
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
