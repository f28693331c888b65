/*
 * Lays out the login screen, whose controls answer to two different objects. The login button is
 * bound to the ad and account manager among the kept objects, while the consent panel's links and
 * its agree and disagree buttons are bound to this scene's LoginManager. That manager also gets
 * pointers to the button and the panel.
 */
#include "scenes/login_scene.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "scenes/screen_parts.h"
#include "scenes/splash_scene.h"
#include "shell/login_manager.h"

namespace scenes {
namespace {

constexpr engine::vec2 kPanelSize{940, 1100};
constexpr engine::vec2 kLinkSize{320, 140};
constexpr engine::vec2 kButtonSize{340, 140};

constexpr const char* kConsentTitle = "用户协议与隐私政策";
// The whole text, line breaks included, is one key of the English table, so both must change
// together.
constexpr const char* kConsentText =
    "感谢您使用疯狂投篮！\n我们依据相关法律法规制定了\n《用户协议》和《隐私政策》，\n"
    "请您在使用前仔细阅读并充分理解。\n点击“同意”即表示您已阅读\n并同意上述全部条款。";

}  // namespace

void buildLoginScene(engine::Scene& scene) {
  engine::GameObject& adManager = createKeptObjects(scene);
  engine::GameObject& managerObject = scene.create("LoginManager");
  auto& manager = managerObject.addComponent<shell::LoginManager>();

  engine::GameObject& canvas = parts::canvas(scene);
  parts::backdrop(scene, canvas);

  // The login control is the ad and account manager's own operation.
  engine::GameObject& login =
      parts::button(scene, canvas, "login", "登录游戏", {460, 150}, {0, -300}, adManager);
  // The button is created as "login" and renamed only afterwards, so the object's final name
  // differs from the one the helper was given.
  login.setName("loginbutton");
  manager.loginbutton = &login;

  engine::GameObject& panel = parts::panel(scene, canvas, "firstpanel", kPanelSize, {0, -120});
  parts::label(scene, panel, "consentTitle", kConsentTitle, {860, 110}, {0, 430}, 62);
  parts::label(scene, panel, "consentText", kConsentText, {860, 460}, {0, 130},
               parts::kSmallTextSize);
  parts::link(scene, panel, "protocollink", "《用户协议》", kLinkSize, {-180, -170}, managerObject);
  parts::link(scene, panel, "privatelink", "《隐私政策》", kLinkSize, {180, -170}, managerObject);
  parts::button(scene, panel, "yes", "同意", kButtonSize, {-200, -380}, managerObject);
  parts::button(scene, panel, "no", "不同意", kButtonSize, {200, -380}, managerObject,
                parts::kDeclineColor);
  manager.firstpanel = &panel;
}

}  // namespace scenes
