#include "frontend/text/text_cache.h"

namespace frontend {

const TextTexture* TextCache::get(std::string_view text, int pixelSize, int wrapWidth,
                                  engine::TextAlign align) {
  TextKey key{std::string(text), pixelSize, wrapWidth, align};
  if (TextTexture* t = cache_.find(key)) return t->width > 0 ? t : nullptr;
  const TextBitmap bitmap = rasterizer_.render(text, pixelSize, wrapWidth, align);
  TextTexture entry;
  if (!bitmap.empty()) {
    entry.texture = gl::makeTexture();
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    glBindTexture(GL_TEXTURE_2D, entry.texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.alpha.data());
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
