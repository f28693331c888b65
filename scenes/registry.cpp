/*
 * Ties scene names to their builder functions and opens a scene by name. registerAll has to run
 * before open, which looks the name up among the registered scenes; an empty name stands for the
 * first scene.
 */
#include "scenes/registry.h"

#include <string>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "progress/player_record.h"
#include "scenes/game_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/login_scene.h"
#include "scenes/splash_scene.h"
#include "scenes/start_scene.h"

namespace scenes {

void registerAll(engine::App& app) {
  app.prefs().setMergeRules(progress::mergeRule);
  app.registerScene("splash", buildSplashScene);
  app.registerScene("login", buildLoginScene);
  app.registerScene("start", buildStartScene);
  app.registerScene("game", buildGameScene);
  app.registerScene("loading", buildLoadingScene);
}

std::string_view firstScene() { return "splash"; }

bool open(engine::App& app, std::string_view name) {
  const std::string_view scene = name.empty() ? firstScene() : name;
  // Checked before anything is created, so an unknown name is logged and returns false without
  // touching the kept scene.
  if (app.sceneIndex(scene) < 0) {
    engine::log::error("unknown scene '" + std::string(scene) + "'");
    return false;
  }
  // A scene opened on its own still finds what the first scene would have kept for it.
  if (scene != firstScene()) createKeptObjects(app.keptScene());
  return app.loadSceneNow(scene);
}

}  // namespace scenes
