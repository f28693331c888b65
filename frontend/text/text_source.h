#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"

namespace frontend {

/// Coverage of rendered text, one byte per pixel, rows top to bottom.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;

  bool empty() const { return width == 0 || height == 0; }
};

/// Where the renderer gets its text pictures: SDL2_ttf on the desktop, stb_truetype over the
/// interface font cut down at build time in the browser.
class TextSource {
 public:
  virtual ~TextSource() = default;
  /// Renders `text` at `pixelSize` pixels, breaking lines at '\n' and wherever a line would
  /// pass `wrapWidth` pixels (0: only at '\n'), each line aligned by `align` inside the
  /// bitmap. Empty text gives an empty bitmap.
  virtual TextBitmap render(std::string_view text, int pixelSize, int wrapWidth,
                            engine::TextAlign align) = 0;
};

}  // namespace frontend
