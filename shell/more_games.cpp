/*
 * Opens the store page when the button is pressed, reading the address at that moment so that
 * replaced settings are followed.
 */
#include "shell/more_games.h"

#include "engine/app/app.h"
#include "shell/links.h"

namespace shell {

void MoreGames::getMoreGames() { app().openUrl(linkSettings().appStorePage); }

const engine::OperationTable& MoreGames::operations() const {
  static const engine::OperationTable table{HOOPS_OP(MoreGames, getMoreGames)};
  return table;
}

}  // namespace shell
