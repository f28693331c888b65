#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// A message from the phone's host to a scene object's operation.
struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
};

/// The only lock in the program: other threads (a JVM, a host stand-in) post here, and the main
/// thread takes the batch between frames.
class HostMessageQueue {
 public:
  /// Thread-safe. Dropped (returns false) once closed for teardown.
  bool post(HostMessage message) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(message));
    return true;
  }
  std::vector<HostMessage> take() {
    std::lock_guard lock(mutex_);
    std::vector<HostMessage> out;
    out.swap(pending_);
    return out;
  }
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }

 private:
  std::mutex mutex_;
  std::vector<HostMessage> pending_;
  bool closed_ = false;
};

}  // namespace engine
