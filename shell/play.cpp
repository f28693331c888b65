/*
 * Starts the game scene's background load on a press and drops the returned load, since nothing
 * here waits for it.
 */
#include "shell/play.h"

#include "engine/app/app.h"
#include "shell/scene_flow.h"

namespace shell {

void Play::playgame() { app().loadSceneAsync(kGameScene); }

const engine::OperationTable& Play::operations() const {
  static const engine::OperationTable table{HOOPS_OP(Play, playgame)};
  return table;
}

}  // namespace shell
