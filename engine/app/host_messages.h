#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace engine {

/// A message from the phone's host to a scene object's operation.
struct HostMessage {
  std::string object;
  std::string method;
  std::string text;
};

/// The only lock in the program: other threads (a JVM, a host stand-in) post here, and the main
/// thread takes the batch between frames. A host that posts faster than frames take them cannot
/// grow it without bound: past `kMaxPending` the oldest waiting message makes room, and the
/// next take() logs one line for the whole burst.
class HostMessageQueue {
 public:
  static constexpr std::size_t kMaxPending = 4096;

  /// Thread-safe. Dropped (returns false) once closed for teardown.
  bool post(HostMessage message);
  /// Everything posted since the last take, oldest first.
  std::deque<HostMessage> take();
  void close();

 private:
  std::mutex mutex_;
  std::deque<HostMessage> pending_;
  std::size_t dropped_ = 0;  ///< oldest messages dropped since the last take
  bool closed_ = false;
};

}  // namespace engine
