/*
 * Keeps started routines in a list and resumes those whose wait is due, pass by pass. A routine
 * runs at once when started; later passes check its copied wait kind, its stamps and its owner
 * before running it again. Ended entries stay as empty slots until a pass finishes, so indices
 * hold while routines start or stop others.
 */
#include "engine/routine/routine_scheduler.h"

#include "engine/core/component.h"
#include "engine/time/time.h"

namespace engine {

double RoutineScheduler::gameTime() const { return time_.time(); }
std::int64_t RoutineScheduler::frame() const { return time_.frameCount(); }

void RoutineScheduler::start(Component& owner, Routine routine) {
  if (!routine || !owner.isLive()) return;
  entries_.push_back({std::move(routine), Handle<Component>(&owner)});
  run(entries_.size() - 1);
}

void RoutineScheduler::stop(const Component& owner) {
  for (Entry& e : entries_) {
    if (e.owner.get() != &owner) continue;
    if (e.running) {
      e.killed = true;  // its frame is in use: ended once its resume returns
    } else {
      // Emptied, not erased: resume may be walking the list by index.
      e.routine.reset();
    }
  }
}

bool RoutineScheduler::due(const Entry& e, WaitKind kind) const {
  if (!e.routine) return false;
  const bool framePass = kind == WaitKind::NextFrame;
  const bool frameWait =
      e.wait == WaitKind::Seconds || e.wait == WaitKind::NextFrame || e.wait == WaitKind::Until;
  if (framePass ? !frameWait : e.wait != kind) return false;
  const Routine::promise_type& p = e.routine.promise();
  // A wait begun in pass 7 is due from pass 8 on.
  if (p.suspendedPass >= pass_) return false;
  if (!framePass) return true;
  if (p.suspendedFrame >= time_.frameCount()) return false;
  if (e.wait == WaitKind::Seconds) return time_.time() >= p.wakeTime;
  if (e.wait == WaitKind::Until) return !p.until || p.until();
  return true;
}

void RoutineScheduler::run(std::size_t index) {
  // Out of the list while it runs: a routine it starts may grow the list and move the entries.
  Routine routine = std::move(entries_[index].routine);
  entries_[index].running = true;
  routine.resume(*this);
  // Looked up afresh, since the list may have been reallocated during the resume.
  Entry& e = entries_[index];
  e.running = false;
  // If stopped meanwhile, the local routine is destroyed on return, and its frame with it.
  if (e.killed || !routine) return;
  e.wait = routine.promise().wait;
  e.routine = std::move(routine);
}

void RoutineScheduler::resume(WaitKind kind) {
  ++pass_;
  // Routines started during this pass land past n and are left for a later one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!due(entries_[i], kind)) continue;
    Entry& e = entries_[i];
    // A condition may have ended it.
    if (!e.routine) continue;
    if (!e.owner || !e.owner->isLive()) {
      e.routine.reset();
      continue;
    }
    run(i);
  }
  std::erase_if(entries_, [](const Entry& e) { return !e.routine; });
}

}  // namespace engine
