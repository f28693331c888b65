#pragma once

#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "frontend/ui/ui_painter.h"

namespace frontend {

/// What a paused game shows over its last picture: the game dimmed, "已暂停", and a "继续"
/// button that brings it back. In canvas units, centred on any canvas.
class PauseView {
 public:
  static constexpr std::string_view kTitle = "已暂停";
  static constexpr std::string_view kResume = "继续";

  /// The resume button on a `canvas`.
  static engine::Rect resumeButton(engine::vec2 canvas);
  /// What the notice draws on a `canvas`, back to front.
  static std::vector<UiPiece> pieces(engine::vec2 canvas);
  static void draw(UiPainter& painter) { painter.paint(pieces(painter.canvas())); }
};

}  // namespace frontend
