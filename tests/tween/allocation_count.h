#pragma once

#include <cstddef>

namespace tween_testing {

/// Number of global operator new calls so far in this program.
std::size_t allocationCount();

}  // namespace tween_testing
