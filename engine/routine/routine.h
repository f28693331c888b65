#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/routine/coroutine.h"

namespace engine {

/// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame, PhysicsStep, Until };

/// Wait this many seconds of game time (scaled by the time scale).
struct WaitSeconds {
  float seconds;
};
/// Resume in the next frame's routine pass.
struct NextFrame {};
/// Resume after this frame has been rendered.
struct EndOfFrame {};
/// Resume after the next physics step.
struct NextPhysicsStep {};
/// Resume in the first routine pass in which the condition holds. GCC 12 destroys the
/// temporaries of a co_await expression twice when the routine ends during the wait: let the
/// condition capture only pointers and references (or co_await a named, moved local).
struct WaitUntil {
  std::function<bool()> condition;
};

/// The time a routine reads when it begins a wait, given by whoever runs it.
class RoutineClock {
 public:
  virtual ~RoutineClock() = default;
  /// Game time in seconds.
  virtual double gameTime() const = 0;
  virtual std::int64_t frame() const = 0;
  /// Serial of the runner's current pass over its routines.
  virtual std::uint64_t pass() const = 0;
};

/// A timed routine: a coroutine owned by the component that starts it. Move-only; destroying a
/// Routine destroys its frame. Only the waits above may be awaited.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    const RoutineClock* clock = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;              // Seconds: game time at which to resume
    std::uint64_t suspendedPass = 0;  // resumes only in a later pass than the one it waited in
    std::int64_t suspendedFrame = 0;  // frame waits (next frame, seconds, until) need a later frame
    std::function<bool()> until;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(WaitSeconds w);
    Suspend await_transform(NextFrame);
    Suspend await_transform(EndOfFrame);
    Suspend await_transform(NextPhysicsStep);
    Suspend await_transform(WaitUntil&& w);

   private:
    Suspend suspend(WaitKind kind);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  /// False once the frame is gone (ended, or never made).
  explicit operator bool() const { return static_cast<bool>(handle_); }
  /// The wait the routine is suspended in, and when it began. Only while the frame exists.
  const promise_type& promise() const { return handle_.promise(); }
  /// Runs the routine to its next wait, reading `clock` there (and at every later wait);
  /// destroys the frame when the routine returns. Only while the frame exists.
  void resume(const RoutineClock& clock) {
    handle_.promise().clock = &clock;
    handle_.resume();
    if (handle_.done()) reset();
  }
  /// Destroys the frame now, ending the routine without running any more of it.
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
