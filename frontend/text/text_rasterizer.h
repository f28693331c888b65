#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"
#include "frontend/text/font_locator.h"
#include "frontend/text/text_source.h"
#include "frontend/text/utf8.h"
#include "frontend/util/lru_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

/// Turns UTF-8 text into coverage bitmaps with SDL2_ttf. CPU only: works without a window.
class TextRasterizer : public TextSource {
 public:
  /// Opens `file`; null with `error` set when SDL2_ttf cannot read it.
  static std::unique_ptr<TextRasterizer> open(const FontFile& file, std::string& error);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  TextBitmap render(std::string_view text, int pixelSize, int wrapWidth,
                    engine::TextAlign align = engine::TextAlign::Left) override;
  /// Whether the font has a glyph for every character of `text` (invalid UTF-8: false).
  bool covers(std::string_view text);
  /// The characters of `text` the font has no glyph for, in order, each once.
  std::u32string missing(std::string_view text);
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
  bool warnedMissing_ = false;  ///< a font without some glyphs is said once, not per text
};

}  // namespace frontend
