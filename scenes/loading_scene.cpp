/*
 * Puts up a backdrop with a waiting message and starts the Loading component, after
 * createKeptObjects has supplied the objects this scene shares with the login scene.
 */
#include "scenes/loading_scene.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "scenes/screen_parts.h"
#include "scenes/splash_scene.h"
#include "shell/loading.h"

namespace scenes {

void buildLoadingScene(engine::Scene& scene) {
  createKeptObjects(scene);
  engine::GameObject& canvas = parts::canvas(scene);
  parts::backdrop(scene, canvas);
  parts::label(scene, canvas, "loadingLabel", "加载中…", {800, 120}, {0, -200}, 56);
  scene.create("Loading").addComponent<shell::Loading>();
}

}  // namespace scenes
