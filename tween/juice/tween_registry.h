#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace tween {

/// Which tweens run on which object: per object (by identity), the registrations of its tweens.
/// A registration's ID text is the registering operation's name followed by the object's instance
/// number ("MoveTo-318"). Routines hold it in compact form and test it once per step; the form
/// carries a ticket, a slot that lives exactly as long as the registration, so the usual test is
/// one read from a dense array. An object is a key only while it holds a registration.
class TweenRegistry {
 public:
  /// Most distinct operation names one registry tells apart.
  static constexpr std::size_t kMaxOperations = 32;

  /// A registration in compact form; false when empty (a refused registration).
  struct Id {
    engine::InstanceId object = 0;  // never 0 for a live object
    std::uint8_t operation = 0;     // index of the operation's name
    std::uint32_t ticket = 0;       // the registration's ticket ...
    std::uint32_t generation = 0;   // ... and its generation when issued
    explicit operator bool() const { return object != 0; }
  };

  /// The ID text `aOperation` + `aObject` in decimal.
  static std::string idFor(std::string_view aOperation, engine::InstanceId aObject);

  /// Registers `aOperation` on `aObject`; empty when the object is absent or destroyed or already
  /// holds it (the tween is refused), or when the registry knows too many operation names.
  Id add(const engine::AnyHandle& aObject, std::string_view aOperation);
  /// The ID text of a registration ("" for an empty one).
  std::string text(Id aId) const;

  /// True when a live `aObject` holds the registration `aId` names (also when it was removed and
  /// made again since).
  bool contains(const engine::AnyHandle& aObject, Id aId) const {
    return aObject && containsOnLive(aId);
  }
  /// The same for a registration whose object is known to be live.
  bool containsOnLive(Id aId) const {
    if (aId.ticket < generations_.size() && generations_[aId.ticket] == aId.generation) return true;
    return holds(aId);
  }
  /// True when a live `aObject` holds the ID text `aJuiceID`, or any ID when it is empty.
  bool contains(const engine::AnyHandle& aObject, std::string_view aJuiceID) const;

  /// Removes `aId` from a live `aObject`; when the object does not hold it, removes every ID of
  /// the object instead. True only when exactly `aId` was found and removed.
  bool remove(const engine::AnyHandle& aObject, Id aId);
  /// The same by ID text; the empty text removes every ID of the object (and returns false).
  bool remove(const engine::AnyHandle& aObject, std::string_view aJuiceID);

  /// Removes every registration of every object.
  void clear();

  /// The ID texts held by the object numbered `aObject` (destroyed or not).
  std::vector<std::string> idsOf(engine::InstanceId aObject) const;
  /// Number of objects holding at least one ID (destroyed ones included until they are removed).
  std::size_t objectCount() const { return used_; }

 private:
  // Open addressing with linear probing, keyed by instance number: unique for the life of the
  // process (never reused, unlike an address), so an entry left by a destroyed object can never
  // be mistaken for a new object's. Object 0 marks a free slot.
  static constexpr std::uint32_t kNoTicket = UINT32_MAX;
  struct Slot {
    engine::InstanceId object = 0;
    std::uint32_t operations = 0;  // bit i: the operation named names_[i] is registered
    std::uint32_t tickets =
        kNoTicket;  // first of the object's tickets, linked through Ticket::next
  };
  struct Ticket {
    std::uint32_t next = kNoTicket;
    std::uint8_t operation = 0;
  };

  static std::uint32_t bit(std::uint8_t operation) { return std::uint32_t{1} << operation; }
  std::size_t home(engine::InstanceId object) const;
  const Slot* find(engine::InstanceId object) const;
  Slot* find(engine::InstanceId object);
  Slot& insert(engine::InstanceId object);
  void erase(Slot& slot);
  void grow();
  /// The registry test without the ticket: the object's entry has the operation.
  bool holds(Id aId) const;
  std::uint32_t issueTicket(Slot& slot, std::uint8_t operation);
  /// Retires `ticket`: its generation moves on, so IDs that carry it no longer match.
  void retireTicket(std::uint32_t ticket);
  /// Removes the registration of `operation` from `slot` (which has it).
  void removeOperation(Slot& slot, std::uint8_t operation);
  /// Removes the whole entry of `slot`, retiring its tickets.
  void removeAll(Slot& slot);
  /// The compact form of an ID text on `object`; empty when it names no registration possible.
  Id parse(engine::InstanceId object, std::string_view aJuiceID) const;
  /// Index of `name`, or kMaxOperations when it is not known.
  std::size_t operationIndex(std::string_view name) const;

  std::vector<Slot> slots_;  // a power of two in size, at most three quarters full
  std::size_t used_ = 0;
  std::vector<std::string> names_;
  std::vector<std::uint32_t> generations_;  // per ticket; dense, read by every step
  std::vector<Ticket> tickets_;
  std::vector<std::uint32_t> freeTickets_;
};

}  // namespace tween
