#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace tween {

/// Which tweens run on which object: per object (by identity), the registration IDs of its
/// tweens. An ID is the registering operation's name followed by the object's instance number.
/// An object is a key only while it holds at least one ID.
class TweenRegistry {
 public:
  /// The ID `aOperation` + instance number of `aObject`.
  static std::string idFor(std::string_view aOperation, engine::InstanceId aObject);

  /// Registers the ID of `aOperation` on `aObject` and returns it; "" when the object is absent or
  /// destroyed or already holds that ID (the tween is refused).
  std::string add(const engine::AnyHandle& aObject, std::string_view aOperation);

  /// Removes `aJuiceID` from a live `aObject`; when the ID is empty or not held, removes every ID
  /// of the object instead. True only when exactly the named ID was found and removed.
  bool remove(const engine::AnyHandle& aObject, std::string_view aJuiceID);

  /// True when a live `aObject` holds `aJuiceID`, or any ID at all when `aJuiceID` is empty.
  bool contains(const engine::AnyHandle& aObject, std::string_view aJuiceID) const;

  /// The IDs held by the object numbered `aObject`, in registration order (empty when none).
  std::span<const std::string> idsOf(engine::InstanceId aObject) const;
  /// Number of objects holding at least one ID (destroyed ones included until they are removed).
  std::size_t objectCount() const { return entries_.size(); }

 private:
  // Keyed by instance number: unique for the life of the process (never reused, unlike an
  // address), so an entry left by a destroyed object can never be mistaken for a new object's.
  std::unordered_map<engine::InstanceId, std::vector<std::string>> entries_;
};

}  // namespace tween
