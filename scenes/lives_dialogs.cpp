/*
 * Creates the lives manager and, in a separate later step, the two video offers it shows. The
 * steps are apart because the manager must exist before the game controller, while the dialogs
 * need the canvas that is built after it. Both dialogs come from one helper and differ only in
 * names and texts; their buttons are bound to the manager's object.
 */
#include "scenes/lives_dialogs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "progress/life_manager.h"
#include "scenes/screen_parts.h"

namespace scenes {
namespace {

// Both dialogs are shown centred on the canvas; they rest (inactive) 800 units to the left.
constexpr engine::vec2 kPanelSize{900, 720};
// Taking the shown offset away here means that adding it again lands the panel at (0, 80), so the
// slide and the rest place cannot drift apart.
constexpr engine::vec2 kRestPosition = engine::vec2{0, 80} - progress::LifeManager::kShownOffset;
constexpr engine::vec2 kButtonSize{340, 140};
constexpr engine::vec2 kAcceptPosition{-200, -220};
constexpr engine::vec2 kDeclinePosition{200, -220};

struct DialogTexts {
  const char* title;
  const char* message;
  const char* accept;
  const char* decline;
};

// These strings are also keys of the table in english_texts.cpp; wording changed here alone would
// be drawn in Chinese in the English interface.
constexpr DialogTexts kRetryTexts{"差一点就进了！", "观看一段视频，\n再投一次奖励球？", "观看视频",
                                  "不了"};
constexpr DialogTexts kContinueTexts{"时间到！", "观看一段视频，\n继续比赛15秒？", "观看视频",
                                     "放弃"};

engine::GameObject& dialog(engine::Scene& scene, engine::GameObject& canvas,
                           progress::LifeManager& lives, const std::string& name,
                           const DialogTexts& texts, const std::string& accept,
                           const std::string& decline) {
  engine::GameObject& panel = parts::panel(scene, canvas, name, kPanelSize, kRestPosition);
  parts::label(scene, panel, name + "Title", texts.title, {820, 120}, {0, 240}, 64);
  parts::label(scene, panel, name + "Message", texts.message, {820, 220}, {0, 40}, 46);
  parts::button(scene, panel, accept, texts.accept, kButtonSize, kAcceptPosition,
                lives.gameObject());
  parts::button(scene, panel, decline, texts.decline, kButtonSize, kDeclinePosition,
                lives.gameObject(), parts::kDeclineColor);
  // Being inactive is what hides the panel: 900 wide and centred 800 to the left, its right edge
  // is at -350, still inside a 1080-wide canvas whose left edge is at -540.
  panel.setActive(false);
  return panel;
}

}  // namespace

progress::LifeManager& addLifeManager(engine::Scene& scene) {
  return scene.create("LifeManager").addComponent<progress::LifeManager>();
}

void buildLivesDialogs(engine::Scene& scene, engine::GameObject& canvas,
                       progress::LifeManager& lives) {
  lives.addlifepanel = &dialog(scene, canvas, lives, "addlifepanel", kRetryTexts,
                               "viewadDialogsubmit", "viewadDialogcancel");
  lives.continuspanel = &dialog(scene, canvas, lives, "continuspanel", kContinueTexts,
                                "continusDialogsubmit", "continusDialogcancel");
}

}  // namespace scenes
