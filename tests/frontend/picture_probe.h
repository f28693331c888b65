#pragma once

// Reading rendered pictures the way the tests judge them: pixels by canvas coordinates.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "frontend/desktop/desktop.h"
#include "frontend/image/png.h"
#include "frontend/render/frame_target.h"
#include "frontend/render/scene_renderer.h"

namespace frontend::probe {

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
  engine::vec3 vec() const { return {r, g, b}; }
};

inline int difference(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// A picture seen through the 1080 x 1920 reference canvas (origin bottom left).
class Probe {
 public:
  explicit Probe(const Picture& p) : p_(p), scale_(static_cast<float>(p.height) / 1920.0f) {}

  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p_.width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {p_.rgba[i], p_.rgba[i + 1], p_.rgba[i + 2]};
  }
  Rgb atCanvas(engine::vec2 c) const {
    return at(static_cast<int>(c.x * scale_),
              static_cast<int>(static_cast<float>(p_.height) - 1 - c.y * scale_));
  }
  /// Calls f(x, y) for each picture pixel of a canvas rectangle (clipped to the picture).
  template <class F>
  void forEach(const engine::Rect& canvas, F f) const {
    const int y0 =
        std::max(0, static_cast<int>(static_cast<float>(p_.height) - canvas.max.y * scale_));
    const int y1 = std::min(
        p_.height, static_cast<int>(static_cast<float>(p_.height) - canvas.min.y * scale_));
    const int x0 = std::max(0, static_cast<int>(canvas.min.x * scale_));
    const int x1 = std::min(p_.width, static_cast<int>(canvas.max.x * scale_));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) f(x, y);
    }
  }
  /// Pixels of a canvas rectangle for which `test(Rgb)` holds.
  template <class F>
  int count(const engine::Rect& canvas, F test) const {
    int n = 0;
    forEach(canvas, [&](int x, int y) { n += test(at(x, y)) ? 1 : 0; });
    return n;
  }
  /// Mean per-pixel difference (sum of channels) from `other` over a canvas rectangle.
  double meanDifference(const Picture& other, const engine::Rect& canvas) const {
    const Probe o(other);
    double total = 0;
    int n = 0;
    forEach(canvas, [&](int x, int y) {
      total += difference(at(x, y), o.at(x, y));
      ++n;
    });
    return n > 0 ? total / n : 0;
  }

 private:
  const Picture& p_;
  float scale_;
};

/// A hidden, silent desktop for offscreen rendering (SDL_VIDEODRIVER=offscreen in CTest).
inline std::unique_ptr<Desktop> offscreenDesktop(int width, int height) {
  DesktopOptions options;
  options.window = {width, height, true, false};
  options.mute = true;
  std::string error;
  auto desktop = Desktop::create(options, error);
  EXPECT_NE(desktop, nullptr) << error;
  return desktop;
}

/// The RGBA pixels (top row first) a fresh scene renderer draws of `app` at `width` x `height`.
inline std::vector<std::uint8_t> drawScene(const engine::App& app, int width, int height) {
  SceneRenderer renderer;
  std::string error;
  EXPECT_TRUE(renderer.init(error)) << error;
  FrameTarget target;
  EXPECT_TRUE(target.resize(width, height));
  target.bind();
  renderer.render(app);
  return target.readPixels();
}

}  // namespace frontend::probe
