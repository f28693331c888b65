/*
 * Works out where a UI element lies on the canvas from its anchors, pivot, size and local
 * position. Nothing is cached: size() and frame() recurse up the parents on each call, so a
 * resized parent shows at once. canvasRect() joins both results into corners.
 */
#include "engine/ui/rect_transform.h"

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

const RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p ? p->asRect() : nullptr;
}

vec2 RectTransform::safeInsets() const {
  if (!keepsToSafeArea) return {0, 0};
  const App& app = gameObject().app();
  const float perPixel = app.canvasSize().y / app.screenSize().y;
  return vec2(app.safeInsets().top, app.safeInsets().bottom) * perPixel;
}

vec2 RectTransform::size() const {
  const RectTransform* p = parentRect();
  if (!p) return gameObject().app().canvasSize();  // a root UI object spans the whole canvas
  const vec2 insets = safeInsets();
  // Stretched over a parent 1920 high, with sizeDelta 0 and insets of 100 and 60, the height is
  // 1760.
  return sizeDelta + (anchorMax - anchorMin) * p->size() - vec2(0, insets.x + insets.y);
}

// Distance from the parent's pivot to the anchor point, both in local units. In the case above
// with centred pivots, y is -960 + 960 + 30 - 50 = -20.
vec2 RectTransform::anchorOffset() const {
  const RectTransform* p = parentRect();
  if (!p) return {0, 0};
  const vec2 parentSize = p->size();
  const vec2 parentMin = -p->effectivePivot() * parentSize;
  const vec2 insets = safeInsets();
  // The pivot moves up by the bottom band and down by its share of the smaller height.
  return parentMin + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize +
         vec2(0, insets.y * (1 - pivot.y) - insets.x * pivot.y);
}

vec2 RectTransform::anchoredPosition() const { return vec2(localPosition()) - anchorOffset(); }

void RectTransform::setAnchoredPosition(vec2 p) {
  const vec2 local = p + anchorOffset();
  setLocalPosition({local.x, local.y, localPosition().z});
}

RectTransform::Frame RectTransform::frame() const {
  const RectTransform* p = parentRect();
  if (!p) return {gameObject().app().canvasSize() * 0.5f, vec2(localScale())};
  const Frame pf = p->frame();
  // The parent's accumulated scale applies to the local position; the element's own scale affects
  // just its size and its children.
  return {pf.pivot + pf.scale * vec2(localPosition()), pf.scale * vec2(localScale())};
}

vec2 RectTransform::effectivePivot() const { return parentRect() ? pivot : vec2(0.5f, 0.5f); }

Rect RectTransform::canvasRect() const {
  const Frame f = frame();
  const vec2 s = size() * f.scale;
  const vec2 pv = effectivePivot();
  return {f.pivot - pv * s, f.pivot + (vec2(1, 1) - pv) * s};
}

}  // namespace engine
