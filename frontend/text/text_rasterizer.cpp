/*
 * Renders UTF-8 text through SDL2_ttf into one-byte coverage bitmaps. open() starts the library
 * and proves the file usable, after which font() opens sizes on demand and keeps the recent ones
 * for render(), lineHeight() and the glyph checks. The object holds one TTF_Init, which its
 * destructor gives back.
 */
#include "frontend/text/text_rasterizer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "engine/events/log.h"

namespace frontend {

namespace {
// How many opened sizes stay in the cache. It must stay above one, since render() holds one font
// while missing() asks for size 32.
constexpr std::size_t kOpenSizes = 24;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 512;

// "U+0030 U+0031" for the log: the characters themselves would be boxes there too.
std::string codePoints(const std::u32string& codes) {
  std::string out;
  for (const char32_t c : codes) {
    char buffer[16];
    // The longest 32-bit value, " U+FFFFFFFF", takes 12 bytes with its terminator, so 16 are
    // enough.
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ",
                  static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}
}  // namespace

void TextRasterizer::FontCloser::operator()(TTF_Font* f) const {
  if (f) TTF_CloseFont(f);
}

std::unique_ptr<TextRasterizer> TextRasterizer::open(const FontFile& file, std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL2_ttf: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<TextRasterizer> r(new TextRasterizer(file));
  // Opening one size now makes a bad file fail here, with a message, and not at the first text
  // drawn.
  if (!r->font(32)) {
    error = "cannot open font " + file.path.string() + ": " + TTF_GetError();
    return nullptr;  // the destructor balances TTF_Init
  }
  return r;
}

TextRasterizer::~TextRasterizer() {
  // The fonts have to be closed while the library is still running, so this comes before TTF_Quit.
  fonts_.clear();
  TTF_Quit();
}

// The pointer is borrowed from the cache: a later call for another size may close it, so use it at
// once and do not store it. The clamped size is the key, so requests for 600 and 1000 share the
// font opened at 512. Null when the file cannot be opened.
TTF_Font* TextRasterizer::font(int pixelSize) {
  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (auto* f = fonts_.find(size)) return f->get();
  TTF_Font* f = TTF_OpenFontIndex(file_.path.c_str(), size, file_.faceIndex);
  if (!f) return nullptr;
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_Font* raw = fonts_.insert(size, std::unique_ptr<TTF_Font, FontCloser>(f)).get();
  fonts_.trim(kOpenSizes);
  return raw;
}

int TextRasterizer::lineHeight(int pixelSize) {
  TTF_Font* f = font(pixelSize);
  return f ? TTF_FontLineSkip(f) : 0;
}

TextBitmap TextRasterizer::render(std::string_view text, int pixelSize, int wrapWidth,
                                  engine::TextAlign align) {
  TextBitmap out;
  TTF_Font* f = font(pixelSize);
  if (!f || text.empty()) return out;
  // Checked until the first text with missing glyphs, then never again, so a label drawn
  // repeatedly cannot flood the log.
  if (!warnedMissing_) {
    if (const std::u32string lacking = missing(text); !lacking.empty()) {
      warnedMissing_ = true;
      engine::log::warning("the font " + file_.path.string() + " has no glyph for " +
                           codePoints(lacking) + " (in \"" + std::string(text) +
                           "\"): such characters show as boxes. Install " +
                           std::string(kInterfaceFontPackage) + " or pass another --font");
    }
  }
  const std::string utf8(text);
  const SDL_Color white{255, 255, 255, 255};
  int wrapped = TTF_WRAPPED_ALIGN_LEFT;
  if (align == engine::TextAlign::Center) wrapped = TTF_WRAPPED_ALIGN_CENTER;
  if (align == engine::TextAlign::Right) wrapped = TTF_WRAPPED_ALIGN_RIGHT;
  // The alignment is stored in the font, which is shared between calls, so it is set before every
  // rendering.
  TTF_SetFontWrappedAlign(f, wrapped);
  // A wrap width of 0 breaks lines at newlines only, and negative widths are treated the same way.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      f, utf8.c_str(), white, static_cast<Uint32>(std::max(0, wrapWidth)));
  if (!surface) return out;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!argb) return out;
  out.width = argb->w;
  out.height = argb->h;
  out.alpha.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  SDL_LockSurface(argb);
  for (int y = 0; y < out.height; ++y) {
    // The pitch is in bytes and may be larger than four times the width, so rows are stepped in
    // bytes before the cast to pixels.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < out.width; ++x) {
      // The text is drawn in white, so the alpha in the top byte of ARGB8888 is the part that
      // carries coverage.
      out.alpha[static_cast<std::size_t>(y * out.width + x)] =
          static_cast<std::uint8_t>(row[x] >> 24);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return out;
}

// Lists each lacking character once, in order of appearance; newlines break lines and need no
// glyph. The result is also empty when the font does not open or the text does not decode, so
// empty alone does not prove coverage. covers() answers false in those cases.
std::u32string TextRasterizer::missing(std::string_view text) {
  std::vector<char32_t> codes;
  std::u32string out;
  TTF_Font* f = font(32);
  if (!f || !decodeUtf8(text, codes)) return out;
  for (const char32_t c : codes) {
    if (c == U'\n' || TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0) continue;
    if (out.find(c) == std::u32string::npos) out += c;
  }
  return out;
}

bool TextRasterizer::covers(std::string_view text) {
  std::vector<char32_t> codes;
  TTF_Font* f = font(32);
  if (!f || !decodeUtf8(text, codes)) return false;
  return std::all_of(codes.begin(), codes.end(), [f](char32_t c) {
    return c == U'\n' || TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
  });
}

}  // namespace frontend
