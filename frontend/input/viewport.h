#pragma once

#include "engine/math/math.h"

namespace frontend {

/// Where the game is drawn in a window: the whole window while its aspect is one the game
/// fills (a phone's portrait screens, 9:16 to 9:21), else the largest rectangle of the
/// nearest such aspect centred in it, with bars around.
struct Viewport {
  static constexpr float kWidestAspect = 9.0f / 16.0f;
  static constexpr float kTallestAspect = 9.0f / 21.0f;

  int x = 0;  ///< from the left
  int y = 0;  ///< from the top, as windows count
  int width = 0;
  int height = 0;

  /// Letterbox of `aspect` (width / height) inside a `windowWidth` by `windowHeight` area.
  static Viewport letterbox(int windowWidth, int windowHeight, float aspect);
  /// The whole `windowWidth` by `windowHeight` area while its aspect is from kTallestAspect to
  /// kWidestAspect; otherwise the letterbox of the nearer one.
  static Viewport fit(int windowWidth, int windowHeight);
  /// Distance of the viewport's bottom edge from the window's bottom (GL's origin).
  int bottom(int windowHeight) const { return windowHeight - y - height; }
};

/// Maps a window point (origin top left) to the engine's screen space of `logicalSize`
/// (origin bottom left) through `viewport`; points in the bars are clamped to its edge, so a
/// swipe released outside still ends where the player let go.
engine::vec2 windowToScreen(engine::vec2 windowPoint, const Viewport& viewport,
                            engine::vec2 logicalSize);

/// The engine screen for `viewport` that keeps the engine's screen width `width`: its height
/// follows the viewport's aspect.
engine::vec2 screenFor(const Viewport& viewport, float width);

}  // namespace frontend
