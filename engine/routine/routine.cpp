/*
 * Records what a coroutine waits for at each co_await, so that whoever runs it can decide when to
 * resume it. The await_transform overloads store their wait's own data, if it has some, then go
 * through suspend, which stamps the kind with the clock's pass and frame. The clock must be set
 * before the body first runs, as Routine::resume does.
 */
#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/events/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A routine's failure must not unwind through the frame loop; it ends the routine only.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::error("routine ended by an unknown exception");
  }
}

Routine::promise_type::Suspend Routine::promise_type::suspend(WaitKind kind) {
  wait = kind;
  suspendedPass = clock->pass();
  suspendedFrame = clock->frame();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
  // Counted from where the wait begins: 0.5 s awaited at game time 2.0 gives 2.5.
  wakeTime = clock->gameTime() + w.seconds;
  return suspend(WaitKind::Seconds);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
  return suspend(WaitKind::NextFrame);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(EndOfFrame) {
  return suspend(WaitKind::EndOfFrame);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextPhysicsStep) {
  return suspend(WaitKind::PhysicsStep);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil&& w) {
  until = std::move(w.condition);
  return suspend(WaitKind::Until);
}

}  // namespace engine
