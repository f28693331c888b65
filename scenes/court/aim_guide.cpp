/*
 * Builds the interface pieces of the aim guide and hands them to one game::AimGuide component. The
 * component is created first and linked to the scene objects it works with, found by name; then
 * the pictures are made under one full-canvas panel and the cue beside it. Panel and cue both
 * start inactive, and the component holds the references through which they can be shown.
 */
#include "scenes/court/aim_guide.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/aim_guide.h"
#include "game/disable_after.h"
#include "game/game_mgr.h"
#include "game/goal_board.h"
#include "game/rim_sound.h"
#include "game/shooter.h"

namespace scenes::court {

namespace {

using engine::vec2;
using engine::vec4;

constexpr vec4 kTip{1, 1, 1, 0.95f};
constexpr vec4 kDot{1, 0.82f, 0.2f, 0.85f};
// The same red, green and blue as kDot, but opaque; change both together to keep the dots matching
// the ring.
constexpr vec4 kGold{1, 0.82f, 0.2f, 1};
constexpr vec4 kBacking{0.05f, 0.07f, 0.12f, 0.75f};  // texts stand out from any court behind
constexpr int kPathDots = 5;
constexpr float kNearMissSeconds = 1.2f;

/// A picture placed by its centre in canvas pixels from the bottom left; it takes no touches,
/// so the ball under it can still be pressed.
engine::RectTransform& picture(engine::Scene& scene, std::string name, engine::GameObject& parent,
                               std::string_view sprite, vec2 size, vec4 color) {
  engine::GameObject& o = scene.createUi(std::move(name), &parent);
  engine::RectTransform& r = *o.rectTransform();
  // With both anchors on one point, sizeDelta is the picture's whole size. No position is set
  // here, so the caller or the guide has to place it.
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  auto& image = o.addComponent<engine::Image>();
  image.sprite = std::string(sprite);
  image.color = color;
  image.raycastTarget = false;
  return r;
}

engine::Text& caption(engine::Scene& scene, std::string name, engine::GameObject& parent, vec2 at,
                      vec2 size, std::string text, int fontSize) {
  engine::GameObject& o = scene.createUi(std::move(name), &parent);
  engine::RectTransform& r = *o.rectTransform();
  // Unlike a picture, a caption is placed from its parent's centre, so `at` is an offset from
  // there.
  r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
  r.sizeDelta = size;
  r.setAnchoredPosition(at);
  auto& backing = o.addComponent<engine::Image>();
  backing.sprite = std::string(engine::sprites::kRounded);
  backing.color = kBacking;
  backing.raycastTarget = false;
  auto& t = o.addComponent<engine::Text>();
  t.fontSize = fontSize;
  t.color = kGold;
  t.setText(std::move(text));
  return t;
}

}  // namespace

void buildAimGuide(engine::Scene& scene, engine::GameObject& canvas) {
  // The component sits on an object of its own, so switching the panel off does not deactivate it.
  auto& guide = scene.create("AimGuide").addComponent<game::AimGuide>();
  // A name that is not found leaves its field unset without a message, so renaming one of these
  // objects unlinks it silently.
  if (engine::GameObject* cam = scene.find("shooterCam"))
    guide.shooter = cam->getComponent<game::Shooter>();
  if (engine::GameObject* gm = scene.find("GameManager"))
    guide.gameMgr = gm->getComponent<game::GameMgr>();
  if (engine::GameObject* hoop = scene.find("hoop"))
    guide.rim = hoop->getComponent<game::RimSound>();
  if (engine::GameObject* board = scene.find("board"))
    guide.board = board->getComponent<game::GoalBoard>();
  if (engine::GameObject* rim = scene.find("rim")) guide.ring = &rim->transform();

  engine::GameObject& panel = scene.createUi("aimGuidePanel", &canvas);
  engine::RectTransform& whole = *panel.rectTransform();
  // Stretched over the canvas with no margin, so the bottom left corner its pictures count from is
  // the canvas's own.
  whole.anchorMin = {0, 0};
  whole.anchorMax = {1, 1};
  whole.sizeDelta = {0, 0};
  guide.guide = &panel;
  for (int i = 0; i < kPathDots; ++i) {
    guide.path.emplace_back(&picture(scene, "aimGuideDot" + std::to_string(i), panel,
                                     engine::sprites::kCircle, {30, 30}, kDot));
  }
  engine::RectTransform& mark =
      picture(scene, "aimGuideTarget", panel, engine::sprites::kRing, {150, 150}, kGold);
  // A child of the mark, so it moves along with it. Its lower edge is at 115 - 35 = 80, just clear
  // of the ring's upper edge at 75.
  caption(scene, "aimGuideLetGo", mark.gameObject(), {0, 115}, {280, 70}, "到篮筐松手", 44);
  guide.target = &mark;
  guide.fingertip =
      &picture(scene, "aimGuideFingertip", panel, engine::sprites::kCircle, {110, 110}, kTip);
  panel.setActive(false);

  // Parented to the canvas rather than the panel, so it can show while the guide is hidden.
  engine::Text& cue = caption(scene, "nearMissCue", canvas, {0, 380}, {400, 110}, "差一点！", 80);
  cue.gameObject().addComponent<game::DisableAfter>().timecount = kNearMissSeconds;
  cue.gameObject().setActive(false);
  guide.nearMissCue = &cue.gameObject();
}

}  // namespace scenes::court
