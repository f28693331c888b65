/*
 * Turns shapes and strings given in canvas units into quads for the batch, which draws them in the
 * order they were added. A pass runs from begin(), which sets the pixel scale that text is sized
 * and snapped by, to end(), which draws what is still queued.
 */
#include "frontend/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/events/log.h"
#include "engine/render/renderer.h"

namespace frontend {

using engine::vec2;
using engine::vec4;

void UiPainter::begin(vec2 viewportPixels, vec2 canvas) {
  canvas_ = canvas;
  // Taken from the height alone: a viewport 960 pixels high over a canvas of 1920 units gives 0.5.
  pixelScale_ = viewportPixels.y / canvas.y;
  batch_.begin(canvas);
}

void UiPainter::end() {
  // Queued quads refer to text textures by id, so they are drawn before the text cache ends its
  // frame.
  batch_.end();
  text_.endFrame();
}

void UiPainter::rect(const engine::Rect& r, vec4 color, UiShape shape, float fill) {
  batch_.add({r, color, shape, std::clamp(fill, 0.0f, 1.0f), 0});
}

void UiPainter::text(std::string_view text, int fontSize, vec4 color, const engine::Rect& box,
                     engine::TextAlign align, float scale) {
  // The scale test also guards the division by scale below.
  if (text.empty() || color.w <= 0 || scale <= 0) return;
  if (translation_) text = translation_->translate(text);
  const int pixelSize =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale_)));
  // Dividing by scale makes line breaks follow the unscaled width: a box 300 wide at scale 1.5
  // wraps at 200 units, which is 100 pixels at pixelScale_ 0.5.
  const int wrap = std::max(0, static_cast<int>(box.size().x / scale * pixelScale_));
  const TextTexture* t = text_.get(text, pixelSize, wrap, align);
  if (!t) return;
  const float texel = scale / pixelScale_;
  const vec2 size = vec2(static_cast<float>(t->boxWidth), static_cast<float>(t->boxHeight)) * texel;
  float x = box.center().x - size.x * 0.5f;
  if (align == engine::TextAlign::Left) x = box.min.x;
  if (align == engine::TextAlign::Right) x = box.max.x - size.x;
  // Whole viewport pixels keep glyph edges crisp.
  const float y = box.center().y - size.y * 0.5f;
  // With pixelScale_ 0.5, x = 11.4 is pixel 5.7, which rounds to 6 and comes back as 12.
  const vec2 lo = glm::floor(vec2(x, y) * pixelScale_ + 0.5f) / pixelScale_;
  // The texture is the inked part of the box; the canvas's y runs up, the texture's rows down.
  const vec2 inkMin = lo + vec2(static_cast<float>(t->left),
                                static_cast<float>(t->boxHeight - t->top - t->height)) *
                               texel;
  // In a box of 40 rows with 5 blank above 30 inked ones, 5 remain below, so the ink starts 5
  // texels above lo.
  const engine::Rect placed{
      inkMin, inkMin + vec2(static_cast<float>(t->width), static_cast<float>(t->height)) * texel};
  // Weighted brightness: white gives 1 and gets a shadow, pure red gives 0.3 and does not.
  const float luminance = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
  if (luminance > 0.5f) {
    const vec2 offset = vec2(2.5f, -2.5f) * scale;
    // Added before the text so that it lies underneath; its opacity follows the text's.
    batch_.add({{placed.min + offset, placed.max + offset},
                vec4(0, 0, 0, 0.45f * color.w),
                UiShape::Text,
                1,
                t->texture.id()});
  }
  batch_.add({placed, color, UiShape::Text, 1, t->texture.id()});
}

void UiPainter::paint(const std::vector<UiPiece>& pieces) {
  for (const UiPiece& p : pieces) {
    if (p.shape == UiShape::Text) {
      text(p.text, p.fontSize, p.color, p.rect, engine::TextAlign::Center);
    } else {
      rect(p.rect, p.color, p.shape);
    }
  }
}

UiShape UiPainter::shapeOf(std::string_view sprite) {
  namespace s = engine::sprites;
  static constexpr std::pair<std::string_view, UiShape> kShapes[] = {
      {s::kRounded, UiShape::Rounded},
      {s::kCircle, UiShape::Circle},
      {s::kRing, UiShape::Ring},
      {s::kStar, UiShape::Star},
      {s::kHeart, UiShape::Heart},
      {s::kArrowLeft, UiShape::ArrowLeft},
      {s::kArrowRight, UiShape::ArrowRight},
      {s::kLock, UiShape::Lock},
      {s::kClose, UiShape::Close},
      {s::kPlay, UiShape::Play},
      {s::kGlow, UiShape::Glow},
      {s::kBall, UiShape::Ball},
  };
  if (sprite.empty()) return UiShape::Rect;
  for (const auto& [name, shape] : kShapes) {
    if (name == sprite) return shape;
  }
  // insert() reports true only for a name new to the set, so a sprite drawn every frame warns
  // once.
  if (unknownSprites_.insert(std::string(sprite)).second) {
    engine::log::warning("no picture named '" + std::string(sprite) +
                         "': drawn as a plain rectangle");
  }
  return UiShape::Rect;
}

}  // namespace frontend
