/*
 * Computes a window's size and position from plain numbers, without calling the window system.
 */
#include "frontend/desktop/window_placement.h"

#include <algorithm>

namespace frontend {

ScreenRect placeWindow(int width, int height, const ScreenRect& usable, int titleBar) {
  const int roomHeight = std::max(1, usable.height - titleBar);
  // 540 by 960 in a usable 1920 by 800 with a title bar of 32: room 768, scale 0.8, so 432 by 768
  // at x 744.
  const double scale = std::min(
      {1.0, static_cast<double>(usable.width) / width, static_cast<double>(roomHeight) / height});
  ScreenRect r;
  r.width = std::max(1, static_cast<int>(width * scale));
  r.height = std::max(1, static_cast<int>(height * scale));
  r.x = usable.x + (usable.width - r.width) / 2;
  r.y = usable.y + titleBar + (roomHeight - r.height) / 2;
  return r;
}

}  // namespace frontend
