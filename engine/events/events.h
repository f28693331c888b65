#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

/// Receives every event the engine emits: texts shown, activations, sounds, time-scale changes,
/// scene loads, host calls, log lines, preference writes, links, quit. The runner writes them as
/// JSON lines; the desktop plays sounds and draws its overlay from them.
class EventSink {
 public:
  virtual ~EventSink() = default;
  /// `t` is unscaled seconds since start, `frame` the frame count; `fields` is a JSON object.
  virtual void onEvent(double t, std::int64_t frame, std::string_view kind,
                       const nlohmann::json& fields) = 0;
};

/// The one place events leave the engine. Building an event's fields costs allocations, so
/// emitters test active() first.
class Events {
 public:
  void addSink(EventSink* sink) { sinks_.push_back(sink); }
  void removeSink(EventSink* sink) { std::erase(sinks_, sink); }
  bool active() const { return !sinks_.empty(); }
  void setStamp(double t, std::int64_t frame) {
    t_ = t;
    frame_ = frame;
  }
  void emit(std::string_view kind, const nlohmann::json& fields) const {
    for (EventSink* sink : sinks_) sink->onEvent(t_, frame_, kind, fields);
  }

 private:
  std::vector<EventSink*> sinks_;
  double t_ = 0;
  std::int64_t frame_ = 0;
};

}  // namespace engine
