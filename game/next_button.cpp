/*
 * Connects a named operation to the game manager: start looks the manager up once, and startnext
 * forwards to it or does nothing if none was found.
 */
#include "game/next_button.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "game/game_mgr.h"

namespace game {

const engine::OperationTable& NextButton::operations() const {
  static const engine::OperationTable table{HOOPS_OP(NextButton, startnext)};
  return table;
}

void NextButton::start() {
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
}

void NextButton::startnext() {
  if (GameMgr* gm = gamemanagerscript.get()) gm->StartNextLevel();
}

}  // namespace game
