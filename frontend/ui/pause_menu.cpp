/*
 * Follows one press from start to release and leaves layout, hit testing and drawing to PauseView,
 * handing it the same choices for all three.
 */
#include "frontend/ui/pause_menu.h"

namespace frontend {

void PauseMenu::close() {
  open_ = false;
  pressed_.reset();
}

void PauseMenu::press(engine::vec2 point, engine::vec2 canvas) {
  pressed_ = open_ ? PauseView::buttonAt(canvas, choices_, point) : std::nullopt;
}

std::optional<PauseAction> PauseMenu::release(engine::vec2 point, engine::vec2 canvas) {
  const std::optional<PauseAction> pressed = pressed_;
  // Forgotten before the checks, so a release off the button ends the press too.
  pressed_.reset();
  if (!open_ || !pressed || PauseView::buttonAt(canvas, choices_, point) != pressed)
    return std::nullopt;
  return pressed;
}

std::vector<UiPiece> PauseMenu::pieces(engine::vec2 canvas) const {
  if (!open_) return {};
  return PauseView::pieces(canvas, choices_, pressed_);
}

}  // namespace frontend
