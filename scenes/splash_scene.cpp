/*
 * Assembles the opening screen and wires it to the objects that answer its presses. The kept
 * ADManager object is ensured first, then StartManager and MoreGames are created, since the links
 * and buttons built afterwards bind to them by operation name. No press is handled here.
 */
#include "scenes/splash_scene.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "scenes/screen_parts.h"
#include "sdk/ad_manager.h"
#include "shell/more_games.h"
#include "shell/start_manager.h"

namespace scenes {
namespace {

constexpr engine::vec2 kPanelSize{920, 760};
constexpr engine::vec2 kPanelPosition{0, -180};
constexpr engine::vec2 kLinkSize{320, 140};
constexpr engine::vec2 kButtonSize{340, 140};

constexpr const char* kWelcome =
    "欢迎来到疯狂投篮！\n开始游戏前，请阅读并同意\n我们的用户协议和隐私政策。";

}  // namespace

engine::GameObject& createKeptObjects(engine::Scene& scene) {
  // Looks the name up through the app rather than this scene, so a manager kept from an earlier
  // load is reused and a repeated call adds no second one.
  if (engine::GameObject* kept = scene.app().find("ADManager")) return *kept;
  engine::GameObject& manager = scene.create("ADManager");
  manager.addComponent<ADManager>();
  return manager;
}

void buildSplashScene(engine::Scene& scene) {
  createKeptObjects(scene);
  engine::GameObject& start = scene.create("StartManager");
  start.addComponent<shell::StartManager>();
  engine::GameObject& moreGames = scene.create("MoreGames");
  moreGames.addComponent<shell::MoreGames>();

  engine::GameObject& canvas = parts::canvas(scene);
  parts::backdrop(scene, canvas);
  parts::label(scene, canvas, "subtitle", "滑动投篮，冲击每周最高分", {900, 90}, {0, 420}, 46);

  engine::GameObject& panel =
      parts::panel(scene, canvas, "agreementpanel", kPanelSize, kPanelPosition);
  parts::label(scene, panel, "welcome", kWelcome, {840, 300}, {0, 190}, 44);
  // Positions count from the panel's centre at y = -180, so the links sit at -180 on the canvas
  // and the two buttons below at -180 - 230 = -410.
  parts::link(scene, panel, "protocollink", "《用户协议》", kLinkSize, {-180, 0}, start);
  parts::link(scene, panel, "privatelink", "《隐私政策》", kLinkSize, {180, 0}, start);
  parts::button(scene, panel, "yes", "同意", kButtonSize, {-200, -230}, start);
  parts::button(scene, panel, "no", "不同意", kButtonSize, {200, -230}, start,
                parts::kDeclineColor);

  parts::button(scene, canvas, "getMoreGames", "更多游戏", {400, 140}, {0, -760}, moreGames,
                parts::kDeclineColor);
}

}  // namespace scenes
