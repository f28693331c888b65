#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/translation.h"
#include "frontend/text/text_cache.h"
#include "frontend/ui/ui_batch.h"

namespace frontend {

/// One shape or centred text of a screen the frontend draws itself (the host's sheets, the
/// pause notice); a text's colour is its ink.
struct UiPiece {
  engine::Rect rect;
  engine::vec4 color;
  UiShape shape = UiShape::Rect;  ///< UiShape::Text for a text
  std::string text;
  int fontSize = 0;
};

/// Drawing primitives of the UI pass in reference-canvas pixels: shapes and laid-out text.
/// Text is rendered at the viewport's pixel size, so it stays sharp at any window size.
class UiPainter {
 public:
  UiPainter(UiBatch& batch, TextCache& text) : batch_(batch), text_(text) {}

  /// Starts a pass of a `canvas` (canvas units) drawn into a viewport of `viewportPixels`.
  void begin(engine::vec2 viewportPixels, engine::vec2 canvas);
  void end();
  /// The canvas of the pass, in canvas units.
  engine::vec2 canvas() const { return canvas_; }

  void rect(const engine::Rect& r, engine::vec4 color, UiShape shape = UiShape::Rect,
            float fill = 1);
  /// Draws `text` in `box`: aligned horizontally, centred vertically, wrapped at the box's
  /// width divided by `scale` (the element's own scale, which also scales the glyphs). Light
  /// text gets a soft shadow so it reads over the 3D scene.
  void text(std::string_view text, int fontSize, engine::vec4 color, const engine::Rect& box,
            engine::TextAlign align, float scale = 1);

  /// Draws `pieces` back to front.
  void paint(const std::vector<UiPiece>& pieces);
  /// Texts drawn from here on are drawn in the words `translation` gives (null: as set). It
  /// must outlive its use.
  void setTranslation(engine::Translation* translation) { translation_ = translation; }
  engine::Translation* translation() const { return translation_; }

  /// The shape for an Image's sprite name; an unknown name draws a rectangle and is logged
  /// once.
  UiShape shapeOf(std::string_view sprite);

 private:
  UiBatch& batch_;
  TextCache& text_;
  float pixelScale_ = 0.5f;  ///< viewport pixels per canvas pixel
  engine::vec2 canvas_{1080, 1920};
  engine::Translation* translation_ = nullptr;
  std::set<std::string, std::less<>> unknownSprites_;
};

}  // namespace frontend
