#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/events.h"

namespace sim {

/// Writes every engine event as one JSON line: {"t": unscaled seconds, "f": frame, "ev": kind,
/// ...fields}. Also remembers what the end-of-run summary needs. Every write and the close are
/// checked: after the first failure nothing more is written and failure() says why.
class EventLog : public engine::EventSink {
 public:
  /// A log that only summarises.
  EventLog() = default;
  /// Writes to `path`, "-" for standard output; null with `error` set when it cannot be opened.
  /// Lines bound for the null device are not built (the summary is kept all the same).
  static std::unique_ptr<EventLog> open(const std::string& path, std::string& error);
  ~EventLog() override;
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void onEvent(double t, std::int64_t frame, std::string_view kind,
               const nlohmann::json& fields) override;
  /// Flushes and closes the output (standard output is only flushed); false, with failure()
  /// set, when anything written did not reach it.
  bool finish();

  /// Empty while every write succeeded, else "cannot write PATH: reason".
  const std::string& failure() const { return failure_; }
  /// Whether the events go to standard output.
  bool toStandardOutput() const { return out_ == stdout; }
  const std::vector<std::string>& scenesVisited() const { return scenes_; }
  /// Last text written to a label, or empty.
  std::string lastText(const std::string& label) const;

 private:
  void fail();

  std::FILE* out_ = nullptr;
  bool discard_ = false;  ///< out_ is the null device: lines are not built
  std::string path_;
  std::string failure_;
  std::vector<std::string> scenes_;
  std::map<std::string, std::string> lastTexts_;
};

}  // namespace sim
