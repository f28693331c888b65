/*
 * Decides at the first frame whether the player sees the login control or the consent panel.
 * Stored consent leads straight to the control; otherwise the panel grows into view and its
 * buttons call yes() or no() through the operation table. Only yes() writes the consent, so a
 * player who refuses is asked again at the next start.
 */
#include "shell/login_manager.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "progress/player_record.h"
#include "shell/links.h"
#include "tween/scale/scale_tween.h"

namespace shell {
namespace {

void setActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void LoginManager::start() {
  // Both objects are hidden first, so the result does not depend on how the scene left them.
  setActive(loginbutton, false);
  setActive(firstpanel, false);
  useragree = progress::read(app().prefs(), progress::keys::Useragree);
  // Any nonzero value counts as consent; yes() stores 1.
  if (useragree != 0) {
    setActive(loginbutton, true);
    return;
  }
  engine::GameObject* panel = firstpanel.get();
  if (!panel) return;
  // Shrunk before it is activated, so the panel never shows at full size before growing from 0.01
  // to 1 over one second.
  panel->transform().setLocalScale({kStartScale, kStartScale, kStartScale});
  panel->setActive(true);
  tween::ScaleTweenArgs grow;
  grow.scale = {1, 1, 1};
  grow.time = kGrowSeconds;
  // Unscaled: the panel must open even while something holds the game's time scale at 0.
  grow.ignoreTimeScale = true;
  grow.ease = tween::Ease::ExpoOut;
  tween::scaleTo(*panel, grow);
}

void LoginManager::protocollink() { app().openUrl(userAgreementUrl()); }

void LoginManager::privatelink() { app().openUrl(privacyPolicyUrl()); }

void LoginManager::yes() {
  progress::write(app().prefs(), progress::keys::Useragree, 1);
  // The consent must survive the app being killed right after the press.
  app().prefs().flush();
  setActive(firstpanel, false);
  setActive(loginbutton, true);
}

void LoginManager::no() { app().quit(); }

const engine::OperationTable& LoginManager::operations() const {
  static const engine::OperationTable table{
      HOOPS_OP(LoginManager, protocollink),
      HOOPS_OP(LoginManager, privatelink),
      HOOPS_OP(LoginManager, yes),
      HOOPS_OP(LoginManager, no),
  };
  return table;
}

}  // namespace shell
