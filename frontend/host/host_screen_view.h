#pragma once

#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "frontend/host/host_screens.h"
#include "frontend/ui/ui_painter.h"

namespace frontend {

/// Draws the stand-in host's screens on top of everything and turns clicks on their buttons
/// into host actions. Works in reference-canvas pixels like the game's UI.
class HostScreenView {
 public:
  struct ButtonArea {
    engine::Rect rect;
    HostAction action;
  };

  /// The buttons `state` shows, in canvas pixels.
  static std::vector<ButtonArea> buttons(const HostScreenState& state);
  /// The action of the back key on `state` (the screen's cancel), none for no screen.
  static std::optional<HostAction> backAction(const HostScreenState& state);

  /// Pointer handling while a screen is up (canvas pixels). A click is a press and a release
  /// on the same button; it returns that button's action.
  void press(const HostScreenState& state, engine::vec2 canvasPoint);
  std::optional<HostAction> release(const HostScreenState& state, engine::vec2 canvasPoint);
  void move(engine::vec2 canvasPoint) { pointer_ = canvasPoint; }

  void draw(UiPainter& painter, const HostScreenState& state) const;

 private:
  std::optional<HostAction> pressed_;
  engine::vec2 pointer_{-1, -1};
};

}  // namespace frontend
