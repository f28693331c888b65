/*
 * Answers the start screen's choices with single calls on the app: two open a link, one fades on
 * to the login scene, one quits. The operation table is built once, on first use.
 */
#include "shell/start_manager.h"

#include "engine/app/app.h"
#include "shell/links.h"
#include "shell/scene_flow.h"

namespace shell {

void StartManager::protocollink() { app().openUrl(userAgreementUrl()); }

void StartManager::privatelink() { app().openUrl(privacyPolicyUrl()); }

void StartManager::yes() { fadeTo(app(), kLoginScene); }

void StartManager::no() { app().quit(); }

const engine::OperationTable& StartManager::operations() const {
  static const engine::OperationTable table{
      HOOPS_OP(StartManager, protocollink),
      HOOPS_OP(StartManager, privatelink),
      HOOPS_OP(StartManager, yes),
      HOOPS_OP(StartManager, no),
  };
  return table;
}

}  // namespace shell
