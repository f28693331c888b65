#include "frontend/image/icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace frontend {

namespace {

struct Rgb {
  float r, g, b;
};

constexpr Rgb kLeather{0.93f, 0.45f, 0.12f};
constexpr Rgb kShade{0.62f, 0.24f, 0.05f};
constexpr Rgb kSeam{0.16f, 0.07f, 0.03f};
// The page's background and theme colour (#0d0f17).
constexpr Rgb kGround{13 / 255.0f, 15 / 255.0f, 23 / 255.0f};

// Coverage of an edge `d` pixels outside (positive) or inside (negative) a shape.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

}  // namespace

Picture drawIcon(int size, IconGround ground) {
  Picture p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const float s = static_cast<float>(size);
  const bool filled = ground == IconGround::Filled;
  // Filled: inside the 0.4 radius a mask may keep, with a margin.
  const float radius = s * (filled ? 0.36f : 0.46f);
  const float seam = std::max(1.0f, s * 0.035f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Centred coordinates in pixels, y up.
      const float u = static_cast<float>(x) + 0.5f - s / 2;
      const float v = s / 2 - (static_cast<float>(y) + 0.5f);
      const float r = std::hypot(u, v);
      const float alpha = coverage(r - radius);
      // Light from the upper left; darker towards the lower right rim.
      const float light = std::clamp(0.75f + 0.35f * (-u + v) / (radius * 1.41f), 0.0f, 1.0f);
      Rgb c{kShade.r + (kLeather.r - kShade.r) * light, kShade.g + (kLeather.g - kShade.g) * light,
            kShade.b + (kLeather.b - kShade.b) * light};
      // Seams: the two great circles seen edge-on and two side arcs.
      const float arc = radius * 1.35f;
      const float d = std::min({std::abs(u), std::abs(v),
                                std::abs(std::hypot(u - arc, v) - (arc - radius * 0.28f)),
                                std::abs(std::hypot(u + arc, v) - (arc - radius * 0.28f))});
      const float ink = coverage(d - seam / 2);
      c = {c.r + (kSeam.r - c.r) * ink, c.g + (kSeam.g - c.g) * ink, c.b + (kSeam.b - c.b) * ink};
      float a = alpha;
      if (filled) {
        c = {kGround.r + (c.r - kGround.r) * alpha, kGround.g + (c.g - kGround.g) * alpha,
             kGround.b + (c.b - kGround.b) * alpha};
        a = 1;
      }
      std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      px[0] = static_cast<std::uint8_t>(std::lround(c.r * 255));
      px[1] = static_cast<std::uint8_t>(std::lround(c.g * 255));
      px[2] = static_cast<std::uint8_t>(std::lround(c.b * 255));
      px[3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  }
  return p;
}

}  // namespace frontend
