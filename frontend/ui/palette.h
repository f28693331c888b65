#pragma once

#include "engine/math/math.h"

// The colours the frontend's own drawings (the pause menu, the host's sheets) share with each
// other and with the game's buttons, so that they read as one family.
namespace frontend::palette {

/// Laid over the game while something covers it.
inline constexpr engine::vec4 kDim{0, 0, 0, 0.6f};
/// The main button's fill (the scenes' accept colour): white captions read on it.
inline constexpr engine::vec4 kAccent{0.78f, 0.29f, 0.04f, 1};
inline constexpr engine::vec4 kWhite{1, 1, 1, 1};

}  // namespace frontend::palette
