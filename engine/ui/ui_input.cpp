/*
 * Converts points between screen and canvas and finds the element under a pointer. hitTest()
 * collects the active root canvases, sorts them into draw order and walks each tree depth first;
 * visit() overwrites the hit as it goes, so the last match is the topmost.
 */
#include "engine/ui/ui_input.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

vec2 screenToCanvas(const App& app, vec2 screen) {
  return screen * (app.canvasSize() / app.screenSize());
}

vec2 canvasToScreen(const App& app, vec2 canvas) {
  return canvas * (app.screenSize() / app.canvasSize());
}

namespace {

bool takesRaycasts(const GameObject& o) {
  if (const auto* image = o.getComponent<Image>(); image && image->raycastTarget) return true;
  if (const auto* text = o.getComponent<Text>(); text && text->raycastTarget) return true;
  return false;
}

void visit(GameObject& o, vec2 point, GameObject*& hit) {
  if (!o.alive() || !o.activeInHierarchy()) return;
  // Ends the walk for the whole subtree, so no child of such a group can be hit.
  if (const auto* group = o.getComponent<CanvasGroup>(); group && !group->blocksRaycasts) return;
  if (RectTransform* rect = o.rectTransform();
      rect && takesRaycasts(o) && rect->canvasRect().contains(point)) {
    hit = &o;  // later in draw order wins
  }
  // Children are tried even when the point misses their parent, as they may reach outside its
  // rectangle.
  for (Transform* child : o.transform().children()) visit(child->gameObject(), point, hit);
}

}  // namespace

GameObject* hitTest(const App& app, vec2 screen) {
  const vec2 point = screenToCanvas(app, screen);
  std::vector<std::pair<int, GameObject*>> roots;
  app.forEachObject([&](GameObject& o) {
    if (o.transform().parent() == nullptr && o.activeInHierarchy()) {
      if (const auto* canvas = o.getComponent<Canvas>()) roots.emplace_back(canvas->sortOrder, &o);
    }
  });
  // Ties keep the order forEachObject gave: sort orders 5, 0, 5 are visited second, first, third,
  // and the third wins an overlap.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  GameObject* hit = nullptr;
  for (auto& [order, root] : roots) visit(*root, point, hit);
  return hit;
}

void setPressed(GameObject& element, bool pressed) {
  if (auto* button = element.getComponent<Button>()) button->pressed = pressed;
}

}  // namespace engine::ui
