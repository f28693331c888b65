#pragma once

#include <string_view>

namespace engine {
class App;
}

namespace scenes {

/// Registers every scene of the app, the first one the app opens first, and the saved record's
/// merge rules.
void registerAll(engine::App& app);

/// The scene the app starts with.
std::string_view firstScene();

/// Opens `name` (the first scene when empty) as the app would hold it: what the first scene
/// keeps across loads is created first, so any scene can be played alone. False for an unknown
/// name (logged).
bool open(engine::App& app, std::string_view name);

}  // namespace scenes
