#pragma once

#include <string_view>

namespace engine {

/// Turns an interface text, as the game sets it, into the words the player reads. The game's
/// own texts (and every event that carries them) stay in the interface's default language;
/// only what is drawn changes.
class Translation {
 public:
  virtual ~Translation() = default;
  /// The text to draw for `text`; `text` itself when there is nothing to change. The view stays
  /// valid until the next call.
  virtual std::string_view translate(std::string_view text) = 0;
};

}  // namespace engine
