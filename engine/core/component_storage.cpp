#include "engine/core/component_storage.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOOPS_PLAIN_COMPONENT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOOPS_PLAIN_COMPONENT_HEAP 1
#endif
#endif

namespace engine::detail {

#if defined(HOOPS_PLAIN_COMPONENT_HEAP)

void* allocateComponent(std::size_t size) { return ::operator new(size); }
// Unsized: clang does not declare the sized form unless asked to.
void freeComponent(void* p, std::size_t /*size*/) noexcept { ::operator delete(p); }

#else

namespace {

constexpr std::size_t kGrain = 16;  // sizes are rounded up to this, which keeps alignment
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeCell {
  FreeCell* next;
};

// All components of one rounded size.
struct SizeClass {
  FreeCell* free = nullptr;
  std::byte* next = nullptr;  // bump pointer into the newest block
  std::byte* end = nullptr;
};

struct Storage {
  std::mutex mutex;  // components are made on one thread, but apps may run on several
  std::array<SizeClass, kLargest / kGrain> classes;

  // Never destroyed: components of static apps may be freed after it would have been.
  static Storage& get() {
    static Storage* storage = new Storage;
    return *storage;
  }
};

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocateComponent(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  Storage& s = Storage::get();
  const std::lock_guard lock(s.mutex);
  SizeClass& c = s.classes[classOf(size)];
  if (FreeCell* cell = c.free) {
    c.free = cell->next;
    return cell;
  }
  const std::size_t cellBytes = (classOf(size) + 1) * kGrain;
  if (c.next == nullptr || c.end - c.next < static_cast<std::ptrdiff_t>(cellBytes)) {
    // What is left of the old block stays unused; blocks live as long as the process.
    c.next = static_cast<std::byte*>(::operator new (kBlockBytes, std::align_val_t{kGrain}));
    c.end = c.next + kBlockBytes;
  }
  void* p = c.next;
  c.next += cellBytes;
  return p;
}

void freeComponent(void* p, std::size_t size) noexcept {
  if (p == nullptr) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(p, size);
    return;
  }
  Storage& s = Storage::get();
  const std::lock_guard lock(s.mutex);
  SizeClass& c = s.classes[classOf(size)];
  c.free = new (p) FreeCell{c.free};
}

#endif

}  // namespace engine::detail
