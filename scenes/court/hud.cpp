#include "scenes/court/hud.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/disable_after.h"
#include "game/game_mgr.h"
#include "game/game_over_summary.h"
#include "game/level_up_sound.h"
#include "game/score_pop.h"
#include "scenes/screen_parts.h"
#include "shell/retry_button_events.h"

namespace scenes::court {

using engine::vec2;
using engine::vec4;

namespace {

constexpr vec4 kWhite{1, 1, 1, 1};
constexpr vec4 kGold{1, 0.86f, 0.4f, 1};
// Behind every text over the court, opaque enough that the court's brightest wood or light
// behind it cannot wash the text out.
constexpr vec4 kBar{0.05f, 0.07f, 0.12f, 0.85f};
constexpr vec4 kBacking{0.05f, 0.07f, 0.12f, 0.75f};
// Deep banner colours, so that white and gold read on them.
constexpr vec4 kBonusColor{0.62f, 0.23f, 0.02f, 0.96f};
constexpr vec4 kLevelUpColor{0.06f, 0.36f, 0.15f, 0.96f};
constexpr vec4 kGameOverColor{0.5f, 0.07f, 0.09f, 0.96f};
constexpr vec4 kComboColor{0.6f, 0.16f, 0.04f, 0.92f};
constexpr vec2 kTopLeft{0, 1};
constexpr vec2 kTopRight{1, 1};
constexpr vec2 kTop{0.5f, 1};
constexpr vec2 kMiddle{0.5f, 0.5f};
// Banners slide 800 units; the ones that come in from the left rest 800 to the left of their
// places, which keeps them off-screen while they are at most 500 wide.
constexpr float kSlide = 800;
constexpr float kRise = 1364;
constexpr float kHintSeconds = 4;
constexpr vec2 kMenuButton{460, 140};
// Above the safe area's top, the bar also covers a notch's band.
constexpr float kBarOverhang = 200;

/// A UI element anchored (and pivoted) at `anchor` of its parent, `at` from there.
engine::GameObject& box(engine::Scene& scene, std::string name, engine::GameObject& parent,
                        vec2 anchor, vec2 at, vec2 size) {
  engine::GameObject& o = scene.createUi(std::move(name), &parent);
  engine::RectTransform& r = *o.rectTransform();
  // Anchor and pivot are the same point, so `at` runs from a corner or edge of the parent to the
  // matching one of the element. With kTopRight, {-40, -40} leaves 40 units free at the right and
  // at the top whatever the size; a positive x there would push the element out of its parent.
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.sizeDelta = size;
  r.setAnchoredPosition(at);
  return o;
}

engine::Text& label(engine::Scene& scene, std::string name, engine::GameObject& parent, vec2 anchor,
                    vec2 at, vec2 size, std::string text, int fontSize, vec4 color,
                    engine::TextAlign align = engine::TextAlign::Center) {
  engine::GameObject& o = box(scene, std::move(name), parent, anchor, at, size);
  auto& t = o.addComponent<engine::Text>();
  t.fontSize = fontSize;
  t.color = color;
  t.align = align;
  t.setText(std::move(text));
  return t;
}

// Returns the image so that a caller can switch off raycastTarget where the panel is mere
// decoration.
engine::Image& panelImage(engine::GameObject& o, vec4 color) {
  auto& image = o.addComponent<engine::Image>();
  image.color = color;
  image.sprite = std::string(engine::sprites::kRounded);
  return image;
}

/// A banner with a title, resting `offset` away from its visible place and hidden.
engine::GameObject& banner(engine::Scene& scene, std::string name, engine::GameObject& canvas,
                           vec2 place, vec2 offset, vec2 size, vec4 color, std::string title,
                           std::string subtitle) {
  engine::GameObject& b = box(scene, std::move(name), canvas, kMiddle, place + offset, size);
  panelImage(b, color);
  const float titleY = subtitle.empty() ? 0 : 30;
  label(scene, "title", b, kMiddle, {0, titleY}, {size.x, 110}, std::move(title), 84, kWhite);
  if (!subtitle.empty())
    label(scene, "subtitle", b, kMiddle, {0, -60}, {size.x, 70}, std::move(subtitle),
          parts::kSmallTextSize + 4, kGold);
  b.setActive(false);
  return b;
}

}  // namespace

engine::GameObject& buildHud(engine::Scene& scene, engine::GameObject& gameManager,
                             game::GameMgr& gm) {
  engine::GameObject& canvas = scene.createUi("Canvas", nullptr);
  canvas.addComponent<engine::Canvas>();
  // What keeps to the screen's top or bottom edge sits in the safe area.
  engine::GameObject& safe = parts::safeArea(scene, canvas);

  engine::GameObject& bar =
      box(scene, "topBar", safe, kTop, {0, kBarOverhang}, {1080, 250 + kBarOverhang});
  panelImage(bar, kBar).raycastTarget = false;

  gm.levelLabel = &label(scene, "levelLabel", safe, kTopLeft, {40, -35}, {420, 70}, "关卡:1", 52,
                         kWhite, engine::TextAlign::Left);
  gm.targetLabel = &label(scene, "targetLabel", safe, kTopLeft, {40, -125}, {420, 70}, "本关目标:0",
                          parts::kSmallTextSize, kGold, engine::TextAlign::Left);
  gm.timeLabel = &label(scene, "timeLabel", safe, kTop, {0, -40}, {300, 110}, "00:00", 96, kWhite);
  gm.scoreLabel = &label(scene, "scoreLabel", safe, kTopRight, {-40, -35}, {420, 70}, "当前分数:0",
                         52, kWhite, engine::TextAlign::Right);
  gm.bestLabel = &label(scene, "bestLabel", safe, kTopRight, {-40, -125}, {420, 70}, "本周最高:0",
                        parts::kSmallTextSize, kGold, engine::TextAlign::Right);

  // A first-time hint that goes away by itself.
  engine::Text& hint = label(scene, "hintLabel", canvas, kMiddle, {0, -230}, {900, 100},
                             "按住篮球，快速滑向篮筐再松手", 48, kWhite);
  panelImage(hint.gameObject(), kBacking).raycastTarget = false;
  hint.gameObject().addComponent<game::DisableAfter>().timecount = kHintSeconds;

  // The shot-points label slides in to its holder's centre and rests 800 to the left; each
  // new value pops.
  engine::GameObject& shotHolder =
      box(scene, "scoreofshotHolder", canvas, kMiddle, {60, 330}, {10, 10});
  gm.scoreofshotLabel = &label(scene, "scoreofshotLabel", shotHolder, kMiddle, {-kSlide, 0},
                               {400, 200}, "", 160, kGold);
  panelImage(gm.scoreofshotLabel->gameObject(), kBacking).raycastTarget = false;
  gm.scoreofshotLabel->gameObject().addComponent<game::ScorePop>();

  engine::GameObject& comboHolder =
      box(scene, "comboHolder", canvas, kMiddle, {-250, 560}, {10, 10});
  engine::GameObject& combo =
      box(scene, "comboPanel", comboHolder, kMiddle, {-kSlide, 0}, {400, 190});
  panelImage(combo, kComboColor);
  label(scene, "comboTitle", combo, kMiddle, {-90, 25}, {180, 80}, "连击", 56, kWhite);
  gm.comboLabel =
      &label(scene, "comboLabel", combo, kMiddle, {90, 25}, {200, 100}, "x0", 80, kGold);
  engine::GameObject& window = box(scene, "comboProcess", combo, kMiddle, {0, -55}, {340, 26});
  auto& slider = window.addComponent<engine::Slider>();
  slider.minValue = 0;
  slider.maxValue = 1;
  slider.setValue(0);
  gm.comboProcess = &slider;
  combo.setActive(false);
  gm.comboPanel = &combo;

  gm.bounsshotPanel = &banner(scene, "bounsshotPanel", canvas, {0, 200}, {-kSlide, 0}, {500, 240},
                              kBonusColor, "奖励投篮", "命中得10分");
  gm.levelupPanel = &banner(scene, "levelupPanel", canvas, {0, 200}, {-kSlide, 0}, {500, 240},
                            kLevelUpColor, "过关！", "下一关");
  gm.levelupPanel->addComponent<game::LevelUpSound>().levelupSound = {"levelupSound"};
  gm.gameoverPanel = &banner(scene, "gameoverPanel", canvas, {0, 450}, {-kSlide, 0}, {500, 220},
                             kGameOverColor, "游戏结束", "");

  engine::GameObject& menu =
      box(scene, "gameovermenuPanel", canvas, kMiddle, {0, -150 - kRise}, {760, 760});
  panelImage(menu, {0.08f, 0.1f, 0.18f, 0.96f});
  // The run's summary, filled when the menu comes up: the title fits the result.
  auto& summary = gameManager.addComponent<game::GameOverSummary>();
  summary.titleLabel = &label(scene, "menuTitle", menu, kMiddle, {0, 295}, {700, 100},
                              std::string(game::GameOverSummary::kPointsTitle), 68, kWhite);
  summary.runScoreLabel =
      &label(scene, "runScoreLabel", menu, kMiddle, {0, 190}, {700, 90}, "", 64, kGold);
  summary.weekBestLabel = &label(scene, "weekBestLabel", menu, kMiddle, {0, 110}, {700, 70}, "",
                                 parts::kSmallTextSize, kWhite);
  summary.figuresLabel = &label(scene, "figuresLabel", menu, kMiddle, {0, 40}, {720, 70}, "",
                                parts::kSmallTextSize, kWhite);
  engine::GameObject& mark = box(scene, "newRecordMark", menu, kMiddle, {270, 345}, {180, 72});
  panelImage(mark, {0.72f, 0.08f, 0.1f, 1}).raycastTarget = false;
  label(scene, "newRecordLabel", mark, kMiddle, {0, 0}, {180, 72},
        std::string(game::GameOverSummary::kNewRecord), parts::kSmallTextSize, kWhite);
  summary.newRecordMark = &mark;
  // Playing again is the way most players take; the store is the other.
  parts::button(scene, menu, "toitemstore", "返回商店", kMenuButton, {0, -105}, gameManager,
                parts::kDeclineColor);
  engine::GameObject& retry = scene.create("RetryButtonEvents");
  retry.addComponent<shell::RetryButtonEvents>();
  parts::button(scene, menu, "playgame", "再来一局", kMenuButton, {0, -270}, retry);
  menu.setActive(false);
  gm.gameovermenuPanel = &menu;
  return canvas;
}

}  // namespace scenes::court
