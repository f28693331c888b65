#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frontend/gl/gl_object.h"
#include "frontend/text/text_source.h"
#include "frontend/util/lru_cache.h"

namespace frontend {

struct TextKey {
  std::string text;
  int pixelSize = 0;
  int wrapWidth = 0;
  engine::TextAlign align = engine::TextAlign::Left;
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& k) const {
    return std::hash<std::string>{}(k.text) ^
           (static_cast<std::size_t>(k.pixelSize) * 0x9E3779B1u) ^
           (static_cast<std::size_t>(k.wrapWidth) << 20) ^
           (static_cast<std::size_t>(k.align) << 30);  // within 32 bits: WebAssembly
  }
};

/// A text's coverage uploaded as a one-channel texture (tinted when drawn, so colour is not
/// part of the key). The texture holds only the inked part of the rendered box, with one blank
/// texel around it where the box has one: blending blank texels changes no pixel, yet each
/// costs as much to draw as an inked one.
struct TextTexture {
  gl::Texture texture;
  int width = 0;      ///< of the texture
  int height = 0;     ///< of the texture
  int boxWidth = 0;   ///< of the box the text was laid out in, which places it
  int boxHeight = 0;  ///< of the box the text was laid out in
  int left = 0;       ///< texels from the box's left edge to the texture's
  int top = 0;        ///< texels from the box's top edge to the texture's
};

/// Text textures by (text, pixel size, wrap width, line alignment), least recently used dropped
/// beyond a capacity at the end of each frame. Needs a current GL context.
class TextCache {
 public:
  explicit TextCache(TextSource& rasterizer, std::size_t capacity = 256)
      : rasterizer_(rasterizer), capacity_(capacity) {}

  /// The texture of `text`, rendering and uploading it on first use; null for text that
  /// draws nothing. Valid until endFrame().
  const TextTexture* get(std::string_view text, int pixelSize, int wrapWidth,
                         engine::TextAlign align);
  /// Trims the cache to its capacity.
  void endFrame() { cache_.trim(capacity_); }
  std::size_t size() const { return cache_.size(); }

 private:
  TextSource& rasterizer_;
  std::size_t capacity_;
  LruCache<TextKey, TextTexture, TextKeyHash> cache_;
};

}  // namespace frontend
