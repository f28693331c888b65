#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "frontend/ui/ui_painter.h"

namespace frontend {

/// The player's choices the pause menu shows and changes.
struct PauseChoices {
  bool sound = true;
  float volume = 1;  ///< 0 to 1, in steps of kVolumeStep
  bool music = true;
  std::optional<bool> fullscreen;  ///< none: the platform cannot go fullscreen
  bool english = false;

  static constexpr float kVolumeStep = 0.2f;
  bool operator==(const PauseChoices&) const = default;
};

/// What a button of the pause menu does.
enum class PauseAction { Resume, Sound, Quieter, Louder, Music, Fullscreen, Language, Quit };

/// `choices` after an action that changes one of them (the rest leave them as they are). The
/// volume moves a step at a time between silence and full.
PauseChoices afterAction(PauseChoices choices, PauseAction action);

/// What a paused game shows over its last picture: the game dimmed, "已暂停", the "继续"
/// button that brings it back, and the player's switches under it (sound and its volume,
/// music, fullscreen where there is one, the language, quitting). In canvas units, centred on
/// any canvas.
class PauseView {
 public:
  static constexpr std::string_view kTitle = "已暂停";
  static constexpr std::string_view kResume = "继续";

  struct Button {
    engine::Rect rect;
    PauseAction action;
  };
  /// The menu's buttons on a `canvas`, top to bottom; "继续" first.
  static std::vector<Button> buttons(engine::vec2 canvas, const PauseChoices& choices);
  /// The button at `point` (canvas units), if any.
  static std::optional<PauseAction> buttonAt(engine::vec2 canvas, const PauseChoices& choices,
                                             engine::vec2 point);
  /// What the menu draws on a `canvas`, back to front; `pressed` is shown held down.
  static std::vector<UiPiece> pieces(engine::vec2 canvas, const PauseChoices& choices,
                                     std::optional<PauseAction> pressed = std::nullopt);
};

}  // namespace frontend
