#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/text/text_source.h"

struct stbtt_fontinfo;

namespace web {

/// Text pictures from one TrueType font in memory, drawn with stb_truetype: in the browser, the
/// interface font cut down at build time to the characters the game can show. Lines break and
/// align like the desktop's text (at '\n', then at the last space, else at the character that
/// would pass the width).
class FontText : public frontend::TextSource {
 public:
  /// Takes the font file's bytes; null with `error` set when they are not a font.
  static std::unique_ptr<FontText> open(std::vector<unsigned char> font, std::string& error);
  ~FontText() override;
  FontText(const FontText&) = delete;
  FontText& operator=(const FontText&) = delete;

  frontend::TextBitmap render(std::string_view text, int pixelSize, int wrapWidth,
                              engine::TextAlign align) override;
  /// Whether every character of `text` has a glyph (invalid UTF-8: false).
  bool covers(std::string_view text) const;

 private:
  FontText() = default;
  struct Line {
    std::vector<char32_t> codes;
    float width = 0;
  };
  float advance(char32_t code, char32_t next, float scale) const;
  std::vector<Line> layout(const std::vector<char32_t>& codes, float scale, int wrapWidth) const;

  std::vector<unsigned char> bytes_;
  std::unique_ptr<stbtt_fontinfo> info_;
  bool warnedMissing_ = false;
};

}  // namespace web
