/*
 * Builds the UI pieces that the screens are put together from. The builders stack on one another:
 * panel and label start from the same placed element, button is a panel with a label inside, and
 * link is a label made pressable. A press is wired by name, since button and link bind an
 * operation string to a target object. The canvas comes first, because the other builders need a
 * parent to hang their object on.
 */
#include "scenes/screen_parts.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/button_click_effect.h"
#include "shell/underline.h"

namespace scenes::parts {
namespace {

engine::GameObject& element(engine::Scene& scene, engine::GameObject& parent, std::string name,
                            engine::vec2 size, engine::vec2 position) {
  engine::GameObject& object = scene.createUi(std::move(name), &parent);
  engine::RectTransform* rect = object.rectTransform();
  rect->sizeDelta = size;
  rect->setAnchoredPosition(position);
  return object;
}

}  // namespace

engine::GameObject& canvas(engine::Scene& scene, std::string name) {
  engine::GameObject& root = scene.createUi(std::move(name), nullptr);
  root.addComponent<engine::Canvas>();
  return root;
}

void backdrop(engine::Scene& scene, engine::GameObject& canvas) {
  // The zero size is read against the anchors set below: once they reach opposite corners of the
  // canvas, a sizeDelta of 0 means exactly as large as the canvas, whatever its shape.
  engine::GameObject& background =
      panel(scene, canvas, "background", {0, 0}, {0, 0}, kBackgroundColor);
  engine::RectTransform& r = *background.rectTransform();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.setAnchoredPosition({0, 0});
  label(scene, canvas, "title", kGameTitle, {900, 200}, {0, 560}, 110);
}

engine::GameObject& safeArea(engine::Scene& scene, engine::GameObject& canvas) {
  engine::GameObject& area = scene.createUi("safeArea", &canvas);
  engine::RectTransform& r = *area.rectTransform();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  // Only this flag sets the area apart from a plain full-canvas stretch. It gets no Image, so it
  // draws nothing itself.
  r.keepsToSafeArea = true;
  r.setAnchoredPosition({0, 0});
  return area;
}

engine::GameObject& panel(engine::Scene& scene, engine::GameObject& parent, std::string name,
                          engine::vec2 size, engine::vec2 position, engine::vec4 color) {
  engine::GameObject& object = element(scene, parent, std::move(name), size, position);
  object.addComponent<engine::Image>().color = color;
  return object;
}

engine::Text& label(engine::Scene& scene, engine::GameObject& parent, std::string name,
                    std::string text, engine::vec2 size, engine::vec2 position, int fontSize,
                    engine::vec4 color) {
  engine::GameObject& object = element(scene, parent, std::move(name), size, position);
  auto& out = object.addComponent<engine::Text>();
  out.fontSize = fontSize;
  out.color = color;
  out.setText(std::move(text));
  return out;
}

engine::GameObject& button(engine::Scene& scene, engine::GameObject& parent,
                           const std::string& operation, std::string caption, engine::vec2 size,
                           engine::vec2 position, engine::GameObject& target, engine::vec4 color) {
  engine::GameObject& object = panel(scene, parent, operation, size, position, color);
  // Replaces the plain rectangle of the panel. A caller may set another sprite afterwards, as the
  // store's arrows do.
  object.getComponent<engine::Image>()->sprite = std::string(engine::sprites::kRounded);
  object.addComponent<engine::Button>().bind(target, operation);
  object.addComponent<progress::ButtonClickEffect>();
  // The caption is a child named after the operation, so "yes" gets "yesLabel". It covers the
  // whole button but lets presses through, so they reach the button itself.
  label(scene, object, operation + "Label", std::move(caption), size, {0, 0}, kCaptionSize);
  return object;
}

engine::GameObject& link(engine::Scene& scene, engine::GameObject& parent,
                         const std::string& operation, std::string text, engine::vec2 size,
                         engine::vec2 position, engine::GameObject& target) {
  engine::Text& shown =
      label(scene, parent, operation, std::move(text), size, position, kSmallTextSize, kLinkColor);
  // A label lets presses through, so without this the Button added below would get none.
  shown.raycastTarget = true;
  engine::GameObject& object = shown.gameObject();
  object.addComponent<engine::Button>().bind(target, operation);
  object.addComponent<shell::Underline>();
  return object;
}

}  // namespace scenes::parts
