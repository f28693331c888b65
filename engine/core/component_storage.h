#pragma once

#include <cstddef>

namespace engine::detail {

/// Memory for components. Components of one size come from shared blocks, handed out in
/// creation order (freed places are reused first), so that a frame's pass over many
/// components walks memory nearly in order instead of jumping between scattered heap cells.
/// Blocks are kept for reuse once empty. Sanitizer builds use the plain heap, where a stale
/// pointer is caught.
void* allocateComponent(std::size_t size);
void freeComponent(void* p, std::size_t size) noexcept;

}  // namespace engine::detail
