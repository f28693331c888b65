#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Component;
class Time;

/// The routines of one app, each owned by its component, resumed in passes of the frame loop
/// in the order they were started. It is also the clock the routines read when they wait.
class RoutineScheduler final : public RoutineClock {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}

  /// Runs `routine` at once up to its first wait and keeps it; a routine for a component that
  /// cannot receive calls is dropped unrun.
  void start(Component& owner, Routine routine);
  /// Ends every routine of `owner`; one that is running ends when it next waits or returns.
  void stop(const Component& owner);
  /// One pass: resumes the routines whose wait of kind `kind` is due. NextFrame stands for
  /// every frame wait (next frame, seconds, condition), which need a later frame than the one
  /// they began in; no routine resumes in the pass in which it began to wait.
  void resume(WaitKind kind);
  /// Ends every routine.
  void clear() { entries_.clear(); }

  double gameTime() const override;
  std::int64_t frame() const override;
  std::uint64_t pass() const override { return pass_; }

 private:
  struct Entry {
    Routine routine;
    Handle<Component> owner;
    /// Copy of the routine's wait, so passes for other kinds skip the entry without touching
    /// the coroutine frame.
    WaitKind wait = WaitKind::None;
    bool running = false;
    bool killed = false;
  };

  bool due(const Entry& e, WaitKind kind) const;
  /// The one resume path: runs entry `index` to its next wait, and drops it when it returned
  /// or was stopped meanwhile.
  void run(std::size_t index);

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t pass_ = 0;
};

}  // namespace engine
