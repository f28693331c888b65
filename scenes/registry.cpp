#include "scenes/registry.h"

#include <string>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "scenes/game_scene.h"

namespace scenes {

void registerAll(engine::App& app) { app.registerScene("game", buildGameScene); }

std::string_view firstScene() { return "game"; }

bool open(engine::App& app, std::string_view name) {
  const std::string_view scene = name.empty() ? firstScene() : name;
  if (app.sceneIndex(scene) < 0) {
    engine::log::error("unknown scene '" + std::string(scene) + "'");
    return false;
  }
  return app.loadSceneNow(scene);
}

}  // namespace scenes
