/*
 * Restarts whichever scene is active by loading it again through its own index, so no scene name
 * is fixed here.
 */
#include "shell/retry_button_events.h"

#include "engine/app/app.h"

namespace shell {

void RetryButtonEvents::playgame() { app().loadScene(app().activeScene().index()); }

const engine::OperationTable& RetryButtonEvents::operations() const {
  static const engine::OperationTable table{HOOPS_OP(RetryButtonEvents, playgame)};
  return table;
}

}  // namespace shell
