#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widgets.h"
#include "frontend/text/font_locator.h"
#include "frontend/util/lru_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

/// Coverage of rendered text, one byte per pixel, rows top to bottom.
struct TextBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;

  bool empty() const { return width == 0 || height == 0; }
};

/// Turns UTF-8 text into coverage bitmaps with SDL2_ttf. CPU only: works without a window.
class TextRasterizer {
 public:
  /// Opens `file`; null with `error` set when SDL2_ttf cannot read it.
  static std::unique_ptr<TextRasterizer> open(const FontFile& file, std::string& error);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  /// Renders `text` at `pixelSize` pixels, breaking lines at '\n' and wherever a line would
  /// pass `wrapWidth` pixels (0: only at '\n'), each line aligned by `align` inside the
  /// bitmap. Empty text gives an empty bitmap.
  TextBitmap render(std::string_view text, int pixelSize, int wrapWidth,
                    engine::TextAlign align = engine::TextAlign::Left);
  /// Whether the font has a glyph for every character of `text` (invalid UTF-8: false).
  bool covers(std::string_view text);
  /// Height of one line at `pixelSize`.
  int lineHeight(int pixelSize);

 private:
  explicit TextRasterizer(FontFile file) : file_(std::move(file)) {}
  TTF_Font* font(int pixelSize);

  struct FontCloser {
    void operator()(TTF_Font* f) const;
  };
  FontFile file_;
  LruCache<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
};

/// Code points of UTF-8 text; false for malformed input.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace frontend
