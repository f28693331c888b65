#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

namespace detail {
/// One entry of the process-wide object registry; slot 0 stays empty so a zero handle is null.
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};
/// The registry's slots. Handles read it inline: resolving one is on every routine's path.
inline std::vector<Slot> gSlots{Slot{}};
}  // namespace detail

/// 32-bit number of a live engine object; unique among live objects, never 0.
using InstanceId = std::int32_t;

/// Base of every engine object a handle, a tween or the event log can name (scene objects,
/// components, transforms, materials). Not copyable: identity is the point.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  InstanceId instanceId() const { return id_; }

  /// False from the moment the object is destroyed (before its memory goes at the end of the
  /// frame); handles to it are null from then on.
  bool alive() const { return slot_ != 0; }

 protected:
  /// Marks the object destroyed: handles turn null at once. Idempotent.
  void retire();

 private:
  friend class AnyHandle;
  InstanceId id_;
  std::uint32_t slot_;
  std::uint32_t generation_;
};

/// A reference that may outlive its target: null once the target is destroyed.
/// A slot index plus a generation, so a stale handle never resolves to a newer object.
class AnyHandle {
 public:
  AnyHandle() = default;
  explicit AnyHandle(const Object* object);

  Object* get() const {
    if (slot_ == 0) return nullptr;
    const detail::Slot& s = detail::gSlots[slot_];
    return s.generation == generation_ ? s.object : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const AnyHandle& other) const = default;

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

[[noreturn]] void deadHandleAccess();

/// Typed checked handle. `if (handle)` is the destroyed test; `->` on a dead handle aborts.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : any_(object) {}  // NOLINT: implicit by design, like a pointer

  T* get() const { return static_cast<T*>(any_.get()); }
  explicit operator bool() const { return any_.get() != nullptr; }
  T* operator->() const { return checked(); }
  T& operator*() const { return *checked(); }
  bool operator==(const Handle& other) const = default;
  const AnyHandle& any() const { return any_; }

 private:
  T* checked() const {
    T* p = get();
    if (!p) deadHandleAccess();
    return p;
  }
  AnyHandle any_;
};

}  // namespace engine
