/*
 * Derives UI rectangles on demand by walking up the parent chain. A size depends on the parent's
 * size, and frame() builds pivot position and scale on the parent's frame, so both recurse until a
 * root object supplies the fixed canvas values. These results are not stored here, so a changed
 * anchor or parent shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"

namespace engine {

const RectTransform* RectTransform::parentRect() const {
  Transform* p = parent();
  return p ? p->asRect() : nullptr;
}

vec2 RectTransform::size() const {
  const RectTransform* p = parentRect();
  if (!p) return Canvas::kReferenceSize;  // a root UI object spans the whole canvas
  return sizeDelta + (anchorMax - anchorMin) * p->size();
}

// With a root parent 1080 wide, its left edge lies at -540 from its pivot; anchors at 0.5 give
// -540 + 540 = 0, the parent's centre.
vec2 RectTransform::anchorOffset() const {
  const RectTransform* p = parentRect();
  if (!p) return {0, 0};
  const vec2 parentSize = p->size();
  const vec2 parentMin = -p->effectivePivot() * parentSize;
  return parentMin + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
}

vec2 RectTransform::anchoredPosition() const { return vec2(localPosition()) - anchorOffset(); }

void RectTransform::setAnchoredPosition(vec2 p) {
  const vec2 local = p + anchorOffset();
  setLocalPosition({local.x, local.y, localPosition().z});
}

RectTransform::Frame RectTransform::frame() const {
  const RectTransform* p = parentRect();
  if (!p) return {Canvas::kReferenceSize * 0.5f, vec2(localScale())};
  const Frame pf = p->frame();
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
