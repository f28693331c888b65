#pragma once

#include <string_view>

namespace engine {
class App;
}

// The scene names the shell moves between, and its one kind of faded change.
namespace shell {

inline constexpr std::string_view kLoginScene = "login";
inline constexpr std::string_view kStartScene = "start";
inline constexpr std::string_view kGameScene = "game";

/// Fades the screen to black at speed factor 1 (one second out, one in) and loads `scene`.
void fadeTo(engine::App& app, std::string_view scene);

}  // namespace shell
