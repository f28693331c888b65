/*
 * Places the game inside a window and relates window points to engine screen points. The Viewport
 * from fit or letterbox is what screenFor and windowToScreen divide by, so both check for an empty
 * one first.
 */
#include "frontend/input/viewport.h"

#include <algorithm>
#include <cmath>

namespace frontend {

Viewport Viewport::letterbox(int windowWidth, int windowHeight, float aspect) {
  Viewport v;
  if (windowWidth <= 0 || windowHeight <= 0 || aspect <= 0) return v;
  const float w = static_cast<float>(windowWidth);
  const float h = static_cast<float>(windowHeight);
  // A window too wide is limited by its height: 1600x900 at 9:16 gives width 506 and x 547.
  if (w / h > aspect) {
    v.height = windowHeight;
    v.width = std::max(1, static_cast<int>(std::lround(h * aspect)));
  } else {
    v.width = windowWidth;
    v.height = std::max(1, static_cast<int>(std::lround(w / aspect)));
  }
  // Integer halving puts an odd spare pixel at the right or bottom.
  v.x = (windowWidth - v.width) / 2;
  v.y = (windowHeight - v.height) / 2;
  return v;
}

Viewport Viewport::fit(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
  if (aspect > kWidestAspect) return letterbox(windowWidth, windowHeight, kWidestAspect);
  if (aspect < kTallestAspect) return letterbox(windowWidth, windowHeight, kTallestAspect);
  return {0, 0, windowWidth, windowHeight};
}

engine::vec2 screenFor(const Viewport& v, float width) {
  if (v.width <= 0 || v.height <= 0) return {width, width / Viewport::kWidestAspect};
  return {width, width * static_cast<float>(v.height) / static_cast<float>(v.width)};
}

engine::vec2 windowToScreen(engine::vec2 p, const Viewport& v, engine::vec2 logicalSize) {
  if (v.width <= 0 || v.height <= 0) return {0, 0};
  const float u =
      std::clamp((p.x - static_cast<float>(v.x)) / static_cast<float>(v.width), 0.0f, 1.0f);
  const float t =
      std::clamp((p.y - static_cast<float>(v.y)) / static_cast<float>(v.height), 0.0f, 1.0f);
  // Window y grows downwards and engine y upwards, hence the flip: a quarter down the viewport, t
  // = 0.25, becomes 0.75 of the logical height.
  return {u * logicalSize.x, (1.0f - t) * logicalSize.y};
}

}  // namespace frontend
