#pragma once

#include "frontend/image/png.h"

namespace frontend {

/// The game's icon, drawn at `size` x `size` pixels: a basketball with its seams on a clear
/// ground, smoothed at the edges. The window shows it and the install lays it out as PNGs.
Picture drawIcon(int size);

}  // namespace frontend
