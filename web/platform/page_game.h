#pragma once

#include "engine/math/math.h"

namespace engine {
class App;
}

namespace web {

/// The game the page runs; null until it has started.
engine::App* pageApp();
/// An engine screen point (origin bottom left) in the page's CSS pixels (origin top left).
engine::vec2 toPagePixels(engine::vec2 screen);

}  // namespace web
