#pragma once

#include "frontend/image/png.h"

namespace frontend {

/// What lies around the ball.
enum class IconGround {
  /// Clear: the ball fills the picture (window, desktop menus, a browser tab).
  Clear,
  /// The game's dark ground to every edge, the ball within the middle 80 % circle, so that a
  /// home screen may cut any shape from it (a maskable icon) or round its corners.
  Filled,
};

/// The game's icon, drawn at `size` x `size` pixels: a basketball with its seams, smoothed at
/// the edges. The window shows it, the install lays it out as PNGs, the browser page uses both
/// grounds.
Picture drawIcon(int size, IconGround ground = IconGround::Clear);

}  // namespace frontend
