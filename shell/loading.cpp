#include "shell/loading.h"

#include "engine/app/app.h"
#include "shell/scene_flow.h"

namespace shell {

void Loading::start() { startRoutine(loadGame()); }

engine::Routine Loading::loadGame() {
  const auto load = app().loadSceneAsync(kGameScene);
  // The condition holds a plain pointer (`load` lives in this frame as long as the wait): GCC 12
  // destroys the captures of a co_await temporary twice when a routine is ended mid-wait.
  const engine::AsyncLoad* watched = load.get();
  co_await engine::WaitUntil{[watched] { return watched->isDone(); }};
}

}  // namespace shell
