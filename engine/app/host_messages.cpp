/*
 * Hands messages from posting threads to the taking thread in whole batches, with one mutex
 * guarding the queue, drop count and closed flag.
 */
#include "engine/app/host_messages.h"

#include <utility>

#include "engine/events/log.h"

namespace engine {

bool HostMessageQueue::post(HostMessage message) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  if (pending_.size() == kMaxPending) {
    pending_.pop_front();
    ++dropped_;
  }
  pending_.push_back(std::move(message));
  return true;
}

std::deque<HostMessage> HostMessageQueue::take() {
  std::deque<HostMessage> out;
  std::size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    // Swapping keeps the lock brief; the count resets with it, so each drop is reported once.
    out.swap(pending_);
    dropped = std::exchange(dropped_, 0);
  }
  if (dropped > 0)
    log::warning("host messages: " + std::to_string(dropped) +
                 " of the oldest were dropped, more than " + std::to_string(kMaxPending) +
                 " came between two frames");
  return out;
}

// Messages already waiting stay, and a later take() still returns them.
void HostMessageQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

}  // namespace engine
