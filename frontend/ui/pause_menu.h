#pragma once

#include <optional>
#include <vector>

#include "frontend/ui/pause_view.h"

namespace frontend {

/// The pause menu of one game: whether it is up, the choices it shows, and the button a press
/// is holding. A button acts when the press that began on it is released on it.
class PauseMenu {
 public:
  bool isOpen() const { return open_; }
  void open() { open_ = true; }
  /// Closes the menu; a press it was holding comes to nothing.
  void close();
  const PauseChoices& choices() const { return choices_; }
  void setChoices(const PauseChoices& choices) { choices_ = choices; }

  /// A press at `point` on a `canvas` (canvas units).
  void press(engine::vec2 point, engine::vec2 canvas);
  /// The release at `point`: the action of the button pressed and released on, else none.
  std::optional<PauseAction> release(engine::vec2 point, engine::vec2 canvas);
  /// What the menu draws on a `canvas`; nothing while it is closed.
  std::vector<UiPiece> pieces(engine::vec2 canvas) const;

 private:
  bool open_ = false;
  PauseChoices choices_;
  std::optional<PauseAction> pressed_;
};

}  // namespace frontend
