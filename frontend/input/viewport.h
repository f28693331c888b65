#pragma once

#include "engine/math/math.h"

namespace frontend {

/// The largest rectangle of the game's aspect centred in a window; the rest is black bars.
struct Viewport {
  int x = 0;  ///< from the left
  int y = 0;  ///< from the top, as windows count
  int width = 0;
  int height = 0;

  /// Letterbox of `aspect` (width / height) inside a `windowWidth` by `windowHeight` area.
  static Viewport letterbox(int windowWidth, int windowHeight, float aspect);
  /// Distance of the viewport's bottom edge from the window's bottom (GL's origin).
  int bottom(int windowHeight) const { return windowHeight - y - height; }
};

/// Maps a window point (origin top left) to the engine's screen space of `logicalSize`
/// (origin bottom left) through `viewport`; points in the bars are clamped to its edge, so a
/// swipe released outside still ends where the player let go.
engine::vec2 windowToScreen(engine::vec2 windowPoint, const Viewport& viewport,
                            engine::vec2 logicalSize);

}  // namespace frontend
