/*
 * Keeps a hash table from an object's instance number to a bit mask of the operations registered
 * on it, plus a linked list of tickets, one per set bit. add() sets a bit and issues a ticket, and
 * the ID it returns carries the ticket's generation; removal clears the bit and advances the
 * generation, so an old ID stops matching by ticket and is then judged by the mask. Slot
 * references and pointers last only until the next insert or erase, since both may move entries,
 * whereas ticket indices stay valid.
 */
#include "tween/juice/tween_registry.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "engine/events/log.h"

namespace tween {

std::string TweenRegistry::idFor(std::string_view aOperation, engine::InstanceId aObject) {
  std::string id(aOperation);
  id += std::to_string(aObject);
  return id;
}

std::size_t TweenRegistry::operationIndex(std::string_view name) const {
  const auto known = std::find(names_.begin(), names_.end(), name);
  return known == names_.end() ? kMaxOperations : static_cast<std::size_t>(known - names_.begin());
}

TweenRegistry::Id TweenRegistry::add(const engine::AnyHandle& aObject,
                                     std::string_view aOperation) {
  const engine::Object* object = aObject.get();
  if (!object) return {};
  std::size_t operation = operationIndex(aOperation);
  if (operation == kMaxOperations) {
    // The limit equals the bits in Slot::operations; an index of 32 would have no bit. Names are
    // never dropped, so the indices in issued IDs keep their meaning.
    if (names_.size() == kMaxOperations) {
      engine::log::error("Juice: more than " + std::to_string(kMaxOperations) +
                         " operation names; refused a tween of " + std::string(aOperation));
      return {};
    }
    operation = names_.size();
    names_.emplace_back(aOperation);
  }
  const auto op = static_cast<std::uint8_t>(operation);
  Slot& slot = insert(object->instanceId());
  // A slot that insert() has just made has an empty mask, so this refusal cannot leave an entry
  // without registrations.
  if (slot.operations & bit(op)) return {};
  slot.operations |= bit(op);
  const std::uint32_t ticket = issueTicket(slot, op);
  return {object->instanceId(), op, ticket, generations_[ticket]};
}

std::uint32_t TweenRegistry::issueTicket(Slot& slot, std::uint8_t operation) {
  std::uint32_t ticket;
  if (freeTickets_.empty()) {
    ticket = static_cast<std::uint32_t>(tickets_.size());
    tickets_.emplace_back();
    generations_.push_back(0);
  } else {
    ticket = freeTickets_.back();
    freeTickets_.pop_back();
  }
  // The new ticket goes to the head of the object's list. A reused one keeps its advanced
  // generation, which sets the new ID apart from those of earlier holders.
  tickets_[ticket] = {slot.tickets, operation};
  slot.tickets = ticket;
  return ticket;
}

void TweenRegistry::retireTicket(std::uint32_t ticket) {
  ++generations_[ticket];
  freeTickets_.push_back(ticket);
}

void TweenRegistry::removeOperation(Slot& slot, std::uint8_t operation) {
  // Walking by pointer to the link lets the head in the slot and a link inside a ticket be
  // unhooked alike.
  for (std::uint32_t* link = &slot.tickets; *link != kNoTicket; link = &tickets_[*link].next) {
    if (tickets_[*link].operation == operation) {
      const std::uint32_t ticket = *link;
      *link = tickets_[ticket].next;
      retireTicket(ticket);
      break;
    }
  }
  slot.operations &= ~bit(operation);
  if (slot.operations == 0) erase(slot);
}

void TweenRegistry::removeAll(Slot& slot) {
  for (std::uint32_t ticket = slot.tickets; ticket != kNoTicket;) {
    const std::uint32_t next = tickets_[ticket].next;
    retireTicket(ticket);
    ticket = next;
  }
  erase(slot);
}

std::string TweenRegistry::text(Id aId) const {
  if (!aId || aId.operation >= names_.size()) return {};
  return idFor(names_[aId.operation], aId.object);
}

bool TweenRegistry::holds(Id aId) const {
  const Slot* slot = find(aId.object);
  return slot && (slot->operations & bit(aId.operation));
}

bool TweenRegistry::contains(const engine::AnyHandle& aObject, std::string_view aJuiceID) const {
  const engine::Object* object = aObject.get();
  if (!object) return false;
  if (aJuiceID.empty()) return find(object->instanceId()) != nullptr;
  const Id id = parse(object->instanceId(), aJuiceID);
  // A parsed ID has zeros for its ticket and generation, so it must be tested by the mask:
  // containsOnLive() could match another registration's ticket 0.
  return id && holds(id);
}

bool TweenRegistry::remove(const engine::AnyHandle& aObject, Id aId) {
  const engine::Object* object = aObject.get();
  if (!object) return false;
  Slot* slot = find(object->instanceId());
  if (!slot) return false;
  // The ticket is not compared: an ID whose registration was removed and made again removes the
  // newer one and counts as found.
  if (!aId || aId.object != object->instanceId() || !(slot->operations & bit(aId.operation))) {
    removeAll(*slot);
    return false;
  }
  removeOperation(*slot, aId.operation);
  return true;
}

bool TweenRegistry::remove(const engine::AnyHandle& aObject, std::string_view aJuiceID) {
  const engine::Object* object = aObject.get();
  if (!object) return false;
  return remove(aObject, aJuiceID.empty() ? Id{} : parse(object->instanceId(), aJuiceID));
}

void TweenRegistry::clear() {
  // Tickets retire rather than restart, so an ID issued before can never match a later one.
  for (Slot& slot : slots_) {
    if (slot.object == 0) continue;
    for (std::uint32_t ticket = slot.tickets; ticket != kNoTicket; ticket = tickets_[ticket].next) {
      retireTicket(ticket);
    }
    slot = Slot{};
  }
  used_ = 0;
}

std::vector<std::string> TweenRegistry::idsOf(engine::InstanceId aObject) const {
  std::vector<std::string> ids;
  if (const Slot* slot = find(aObject)) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (slot->operations & bit(static_cast<std::uint8_t>(i))) {
        ids.push_back(idFor(names_[i], aObject));
      }
    }
  }
  return ids;
}

TweenRegistry::Id TweenRegistry::parse(engine::InstanceId object, std::string_view aJuiceID) const {
  // The text must end in exactly this object's number; what precedes it must be a known name.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, object);
  const std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
  // For object 18, "MoveTo-318" also ends in the number, but the rest, "MoveTo-3", must then be a
  // known name, or the result is empty.
  if (!aJuiceID.ends_with(number)) return {};
  const std::size_t operation = operationIndex(aJuiceID.substr(0, aJuiceID.size() - number.size()));
  if (operation == kMaxOperations) return {};
  return {object, static_cast<std::uint8_t>(operation)};
}

std::size_t TweenRegistry::home(engine::InstanceId object) const {
  // Fibonacci hashing spreads consecutive instance numbers over the table.
  const std::uint32_t h = static_cast<std::uint32_t>(object) * 2654435769u;
  // Takes the top bits of the product: 16 slots give a shift of 28, which puts objects 1, 2 and 3
  // at 9, 3 and 13. The table must not be empty here.
  const int shift = 32 - std::countr_zero(slots_.size());
  return shift >= 32 ? 0 : h >> shift;
}

const TweenRegistry::Slot* TweenRegistry::find(engine::InstanceId object) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  // The probe ends because insert() keeps at least a quarter of the slots free.
  for (std::size_t i = home(object);; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.object == object) return &slot;
    if (slot.object == 0) return nullptr;
  }
}

TweenRegistry::Slot* TweenRegistry::find(engine::InstanceId object) {
  return const_cast<Slot*>(static_cast<const TweenRegistry*>(this)->find(object));
}

TweenRegistry::Slot& TweenRegistry::insert(engine::InstanceId object) {
  if (Slot* slot = find(object)) return *slot;
  // With 16 slots the 13th object triggers growth (52 > 48); an empty table grows at once, before
  // home() needs its size.
  if ((used_ + 1) * 4 > slots_.size() * 3) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = home(object);
  while (slots_[i].object != 0) i = (i + 1) & mask;
  slots_[i].object = object;
  ++used_;
  return slots_[i];
}

void TweenRegistry::erase(Slot& slot) {
  // Backward-shift deletion: pull later entries of the probe run into the hole, so lookups never
  // need tombstones.
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = static_cast<std::size_t>(&slot - slots_.data());
  for (std::size_t i = (hole + 1) & mask; slots_[i].object != 0; i = (i + 1) & mask) {
    // With the hole at 5, an entry at 7 whose home is 4 moves (3 >= 2), while one at 6 with home 6
    // stays (0 < 1), since lookups for it never pass the hole.
    const std::size_t want = home(slots_[i].object);
    // The entry may move into the hole when its home is not cyclically within (hole, i].
    if (((i - want) & mask) >= ((i - hole) & mask)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole] = Slot{};
  --used_;
}

void TweenRegistry::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  // Positions depend on the table size, so entries are placed anew; ticket lists survive the copy
  // because they link by index.
  for (const Slot& slot : old) {
    if (slot.object == 0) continue;
    std::size_t i = home(slot.object);
    while (slots_[i].object != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace tween
