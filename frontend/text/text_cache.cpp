/*
 * Keeps rendered texts as GL textures so that a label is rasterised and uploaded once, not on
 * every frame. A miss renders the whole text box, crops it to its ink and uploads that part with
 * its offset in the box, so the caller can still place it by the layout.
 */
#include "frontend/text/text_cache.h"

#include <algorithm>
#include <cstdint>

namespace frontend {

namespace {

// The smallest rectangle holding every inked texel, grown by one blank texel on each side the
// bitmap has room for; width 0 when nothing is inked.
struct InkBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Expects alpha to hold width * height bytes, row by row. In a 10 by 4 bitmap with ink in columns
// 0 to 3 and rows 1 to 2, the left edge has no room to grow, so the result is left 0, top 0, width
// 5, height 4.
InkBox inkBox(const TextBitmap& b) {
  int minX = b.width;
  int maxX = -1;
  int minY = b.height;
  int maxY = -1;
  for (int y = 0; y < b.height; ++y) {
    const std::uint8_t* row = b.alpha.data() + static_cast<std::size_t>(y) * b.width;
    for (int x = 0; x < b.width; ++x) {
      if (row[x] == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  minX = std::max(0, minX - 1);
  minY = std::max(0, minY - 1);
  maxX = std::min(b.width - 1, maxX + 1);
  maxY = std::min(b.height - 1, maxY + 1);
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

const TextTexture* TextCache::get(std::string_view text, int pixelSize, int wrapWidth,
                                  engine::TextAlign align) {
  TextKey key{std::string(text), pixelSize, wrapWidth, align};
  // A stored width of 0 marks a text already known to be blank.
  if (TextTexture* t = cache_.find(key)) return t->width > 0 ? t : nullptr;
  const TextBitmap bitmap = rasterizer_.render(text, pixelSize, wrapWidth, align);
  const InkBox ink = bitmap.empty() ? InkBox{} : inkBox(bitmap);
  TextTexture entry;
  if (ink.width > 0) {
    entry.texture = gl::makeTexture();
    entry.width = ink.width;
    entry.height = ink.height;
    entry.boxWidth = bitmap.width;
    entry.boxHeight = bitmap.height;
    entry.left = ink.left;
    entry.top = ink.top;
    glBindTexture(GL_TEXTURE_2D, entry.texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows in the bitmap are bitmap.width apart though only ink.width of each is read. The
    // alignment of 1 is needed because one-byte rows need not be a multiple of four long.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, bitmap.width);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, ink.width, ink.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.alpha.data() + static_cast<std::size_t>(ink.top) * bitmap.width + ink.left);
    // This is context state: left set, it would skew later uploads from tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // Empty results are cached too, so a blank label costs no rendering per frame.
  TextTexture& stored = cache_.insert(key, std::move(entry));
  return stored.width > 0 ? &stored : nullptr;
}

}  // namespace frontend
