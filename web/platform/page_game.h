#pragma once

#include "engine/math/math.h"

namespace engine {
class App;
}

namespace frontend {
class PauseMenu;
}

namespace web {

/// The game the page runs; null until it has started.
engine::App* pageApp();
/// The game's pause menu; null until the game has started.
const frontend::PauseMenu* pageMenu();
/// An engine screen point (origin bottom left) in the page's CSS pixels (origin top left).
engine::vec2 toPagePixels(engine::vec2 screen);

}  // namespace web
