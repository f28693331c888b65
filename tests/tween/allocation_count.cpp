#include "tests/tween/allocation_count.h"

#include <cstdlib>
#include <new>

// Replaced global allocation functions that count calls. Kept in their own file so that the
// compiler never inlines them into a caller and then trips over malloc/free pairing.
namespace {
std::size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tween_testing {
std::size_t allocationCount() { return gAllocations; }
}  // namespace tween_testing
