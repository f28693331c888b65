/*
 * Turns UTF-8 text into an alpha bitmap, one byte per pixel. open() binds the font info to the
 * bytes it keeps, and the other methods read from that. render() decodes the text, lets layout()
 * split it into measured lines, sizes the bitmap from the widest line and the font's vertical
 * metrics, then draws glyph by glyph. Both layout() and render() step with advance(), so measuring
 * and drawing use the same font units, kerning and scale.
 */
#include "web/text/font_text.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/events/log.h"
#include "frontend/text/utf8.h"

namespace web {

namespace {
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;
}  // namespace

std::unique_ptr<FontText> FontText::open(std::vector<unsigned char> font, std::string& error) {
  // The constructor is private, which rules out std::make_unique.
  std::unique_ptr<FontText> t(new FontText());
  // The bytes move in before the font is initialised because stbtt_fontinfo keeps a pointer into
  // them; bytes_ must not change or be reallocated afterwards.
  t->bytes_ = std::move(font);
  t->info_ = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(t->bytes_.data(), 0);
  if (t->bytes_.empty() || offset < 0 ||
      !stbtt_InitFont(t->info_.get(), t->bytes_.data(), offset)) {
    error = "the interface font is not a TrueType font";
    return nullptr;
  }
  return t;
}

// Defined here because the unique_ptr needs the complete stbtt_fontinfo, which the header only
// declares.
FontText::~FontText() = default;

// Sums advance and kerning in font units, then scales to pixels. A next of 0 means no following
// character, hence no kerning.
float FontText::advance(char32_t code, char32_t next, float scale) const {
  int adv = 0;
  int bearing = 0;
  stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(code), &adv, &bearing);
  const int kern = next ? stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(code),
                                                        static_cast<int>(next))
                        : 0;
  return static_cast<float>(adv + kern) * scale;
}

std::vector<FontText::Line> FontText::layout(const std::vector<char32_t>& codes, float scale,
                                             int wrapWidth) const {
  // Starting with one line means a trailing '\n' yields an empty last line, which still counts
  // towards the height.
  std::vector<Line> lines(1);
  std::size_t lastSpace = 0;  // index + 1 of the current line's last space; 0: none
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    if (c == U'\n') {
      lines.emplace_back();
      lastSpace = 0;
      continue;
    }
    Line& line = lines.back();
    const float w = advance(c, i + 1 < codes.size() ? codes[i + 1] : 0, scale);
    // A wrapWidth of 0 or less turns wrapping off. The empty check gives each line at least one
    // character, even one wider than the limit.
    if (wrapWidth > 0 && !line.codes.empty() && line.width + w > static_cast<float>(wrapWidth)) {
      Line next;
      // With 10-pixel characters and a limit of 45, "ab cd" overflows at 'd' with lastSpace 3: 'c'
      // moves to the next line, and resize(2) leaves "ab", dropping the space.
      if (lastSpace > 0) {
        // Carry the word after the last space over; the space itself ends the line.
        next.codes.assign(line.codes.begin() + static_cast<std::ptrdiff_t>(lastSpace),
                          line.codes.end());
        line.codes.resize(lastSpace - 1);
      }
      // Measured anew, since characters were removed and the new last one has no successor to kern
      // with.
      line.width = 0;
      for (std::size_t k = 0; k < line.codes.size(); ++k)
        line.width +=
            advance(line.codes[k], k + 1 < line.codes.size() ? line.codes[k + 1] : 0, scale);
      for (std::size_t k = 0; k < next.codes.size(); ++k)
        next.width += advance(next.codes[k], 0, scale);
      lines.push_back(std::move(next));
      lastSpace = 0;
    }
    // Fetched again because push_back may have reallocated lines, leaving the earlier reference
    // dangling.
    Line& current = lines.back();
    // A space that opens a line is no break point, as breaking there would leave an empty line.
    if (c == U' ' && !current.codes.empty()) lastSpace = current.codes.size() + 1;
    current.codes.push_back(c);
    current.width += w;
  }
  return lines;
}

frontend::TextBitmap FontText::render(std::string_view text, int pixelSize, int wrapWidth,
                                      engine::TextAlign align) {
  frontend::TextBitmap out;
  std::vector<char32_t> codes;
  // Empty text and invalid UTF-8 both give an empty bitmap.
  if (text.empty() || !frontend::decodeUtf8(text, codes)) return out;
  // One warning per FontText; after it the flag also spares the glyph check.
  if (!warnedMissing_ && !covers(text)) {
    // The font holds only the characters found in the sources when it was cut.
    warnedMissing_ = true;
    engine::log::warning("the interface font has no glyph for some of \"" + std::string(text) +
                         "\" (it holds the characters of the game's sources): they are left out");
  }
  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), static_cast<float>(size));
  int ascent = 0;
  int descent = 0;
  int gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  const int base = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
  // The descent is negative below the baseline, so subtracting it adds. With ascent 800, descent
  // -200, gap 100 and scale 1/32, base is 25, lineHeight 32 and lineSkip 35.
  const int lineHeight = static_cast<int>(std::ceil(static_cast<float>(ascent - descent) * scale));
  const int lineSkip =
      static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale));

  const std::vector<Line> lines = layout(codes, scale, wrapWidth);
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  out.width = static_cast<int>(std::ceil(widest));
  // The last line needs no gap after it: two lines in that example take 35 + 32 = 67 rows.
  out.height = lineSkip * static_cast<int>(lines.size() - 1) + lineHeight;
  if (out.width <= 0 || out.height <= 0) return {};
  out.alpha.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);

  std::vector<unsigned char> glyph;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float x = 0;
    if (align == engine::TextAlign::Center) x = std::floor((widest - line.width) * 0.5f);
    if (align == engine::TextAlign::Right) x = widest - line.width;
    const int baseline = base + lineSkip * static_cast<int>(l);
    for (std::size_t i = 0; i < line.codes.size(); ++i) {
      const int code = static_cast<int>(line.codes[i]);
      // The fraction of x goes into the rasteriser and the whole part into left: at x = 10.25 the
      // glyph is drawn shifted by 0.25 and placed from column 10.
      const float shift = x - std::floor(x);
      int x0 = 0;
      int y0 = 0;
      int x1 = 0;
      int y1 = 0;
      stbtt_GetCodepointBitmapBoxSubpixel(info_.get(), code, scale, scale, shift, 0, &x0, &y0, &x1,
                                          &y1);
      const int gw = x1 - x0;
      const int gh = y1 - y0;
      // A space has an empty box: nothing to draw, but x still advances below.
      if (gw > 0 && gh > 0) {
        glyph.assign(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), 0);
        stbtt_MakeCodepointBitmapSubpixel(info_.get(), glyph.data(), gw, gh, gw, scale, scale,
                                          shift, 0, code);
        const int left = static_cast<int>(std::floor(x)) + x0;
        const int top = baseline + y0;
        for (int gy = 0; gy < gh; ++gy) {
          const int y = top + gy;
          // Glyphs may reach past their advance or the line box, so pixels outside the bitmap are
          // dropped.
          if (y < 0 || y >= out.height) continue;
          for (int gx = 0; gx < gw; ++gx) {
            const int px = left + gx;
            if (px < 0 || px >= out.width) continue;
            auto& dst = out.alpha[static_cast<std::size_t>(y * out.width + px)];
            // Neighbouring glyph boxes can overlap; taking the maximum keeps one box's blank
            // pixels from erasing the other's ink.
            dst = std::max(dst, glyph[static_cast<std::size_t>(gy * gw + gx)]);
          }
        }
      }
      x += advance(line.codes[i], i + 1 < line.codes.size() ? line.codes[i + 1] : 0, scale);
    }
  }
  return out;
}

bool FontText::covers(std::string_view text) const {
  std::vector<char32_t> codes;
  if (!frontend::decodeUtf8(text, codes)) return false;
  return std::all_of(codes.begin(), codes.end(), [this](char32_t c) {
    // Glyph index 0 means the font lacks the character. A newline passes because layout() consumes
    // it and it is not drawn.
    return c == U'\n' || stbtt_FindGlyphIndex(info_.get(), static_cast<int>(c)) != 0;
  });
}

}  // namespace web
