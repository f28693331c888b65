#pragma once

namespace frontend {

/// A rectangle on the desktop, in the window manager's units.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

/// Where a window of `width` by `height` goes in the display's usable area (the screen less
/// panels and docks), with `titleBar` units of decoration above it: centred, and shrunk at the
/// same aspect until window and title bar fit. A window that fits keeps its size.
ScreenRect placeWindow(int width, int height, const ScreenRect& usable, int titleBar);

}  // namespace frontend
