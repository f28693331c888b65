#pragma once

#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frontend/host/host_screens.h"
#include "frontend/ui/ui_painter.h"

namespace frontend {

/// Draws the stand-in host's screens on top of everything and turns clicks on their buttons
/// into host actions. Works in canvas units like the game's UI: laid out on the reference
/// canvas, the sheets keep to the bottom, the centre or the top of a taller or wider one.
class HostScreenView {
 public:
  struct ButtonArea {
    engine::Rect rect;
    HostAction action;
  };

  /// The buttons `state` shows on a `canvas`, in canvas units.
  static std::vector<ButtonArea> buttons(const HostScreenState& state,
                                         engine::vec2 canvas = engine::Canvas::kReferenceSize);
  /// The action of the back key on `state` (the screen's cancel), none for no screen.
  static std::optional<HostAction> backAction(const HostScreenState& state);

  /// Pointer handling while a screen is up (canvas units on a `canvas`). A click is a press
  /// and a release on the same button; it returns that button's action.
  void press(const HostScreenState& state, engine::vec2 canvasPoint,
             engine::vec2 canvas = engine::Canvas::kReferenceSize);
  std::optional<HostAction> release(const HostScreenState& state, engine::vec2 canvasPoint,
                                    engine::vec2 canvas = engine::Canvas::kReferenceSize);
  void move(engine::vec2 canvasPoint) { pointer_ = canvasPoint; }

  /// What `state` shows on a `canvas`, back to front, as draw() paints it.
  std::vector<UiPiece> pieces(const HostScreenState& state,
                              engine::vec2 canvas = engine::Canvas::kReferenceSize) const;

  void draw(UiPainter& painter, const HostScreenState& state) const;

 private:
  std::optional<HostAction> pressed_;
  engine::vec2 pointer_{-1, -1};
};

}  // namespace frontend
