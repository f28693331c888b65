#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/app/app.h"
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

namespace {
std::uint64_t currentPass() { return App::current() ? App::current()->routinePass() : 0; }
std::int64_t currentFrame() { return App::current() ? App::current()->time().frameCount() : 0; }
double gameTime() { return App::current() ? App::current()->time().time() : 0.0; }
}  // namespace

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds w) {
  wait = WaitKind::Seconds;
  wakeTime = gameTime() + w.seconds;
  suspendedPass = currentPass();
  suspendedFrame = currentFrame();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  suspendedPass = currentPass();
  suspendedFrame = currentFrame();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  suspendedPass = currentPass();
  suspendedFrame = currentFrame();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextPhysicsStep) {
  wait = WaitKind::PhysicsStep;
  suspendedPass = currentPass();
  suspendedFrame = currentFrame();
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil&& w) {
  wait = WaitKind::Until;
  until = std::move(w.condition);
  suspendedPass = currentPass();
  suspendedFrame = currentFrame();
  return {};
}

}  // namespace engine
