#include "engine/core/object.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

namespace engine {
namespace {

using detail::Slot;

// Process-wide: objects of every scene and of the kept set share one numbering. Freed slots
// are reused first-in first-out, which spreads generations over all slots.
struct Registry {
  std::vector<Slot>& slots = detail::gSlots;
  std::deque<std::uint32_t> free;
  InstanceId nextId = 1;

  static Registry& get() {
    static Registry registry;
    return registry;
  }
};

}  // namespace

Object::Object() {
  Registry& r = Registry::get();
  if (r.free.empty()) {
    slot_ = static_cast<std::uint32_t>(r.slots.size());
    r.slots.push_back({});
  } else {
    slot_ = r.free.front();
    r.free.pop_front();
  }
  Slot& s = r.slots[slot_];
  s.object = this;
  generation_ = ++s.generation;
  id_ = r.nextId;
  r.nextId = r.nextId == INT32_MAX ? 1 : r.nextId + 1;
}

Object::~Object() { retire(); }

void Object::retire() {
  if (slot_ == 0) return;
  Registry& r = Registry::get();
  r.slots[slot_].object = nullptr;
  r.free.push_back(slot_);
  slot_ = 0;
}

AnyHandle::AnyHandle(const Object* object) {
  if (object && object->slot_ != 0) {
    slot_ = object->slot_;
    generation_ = object->generation_;
  }
}

void deadHandleAccess() {
  std::fputs("engine: dereferenced a handle whose object was destroyed\n", stderr);
  std::abort();
}

}  // namespace engine
