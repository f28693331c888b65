/*
 * Hands a scene change to the app's fader, with opaque black.
 */
#include "shell/scene_flow.h"

#include <string>

#include "engine/app/app.h"

namespace shell {

void fadeTo(engine::App& app, std::string_view scene) {
  app.fader().fadeTo(std::string(scene), engine::vec4{0, 0, 0, 1}, 1.0f);
}

}  // namespace shell
