/*
 * Walks the object trees under the root canvases and hands their images, sliders and texts to the
 * painter. Opacity and press shrinkage travel down by value, so a change made at one object
 * reaches its descendants but not its siblings. The painter's pass must already be open, and
 * drawFader() has to come after render() to cover it.
 */
#include "frontend/ui/ui_renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/fader/fader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"

namespace frontend {

using engine::vec2;
using engine::vec3;
using engine::vec4;

namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.8f;
constexpr float kHoverLift = 1.1f;

// The search starts at the object itself and climbs, so pointing at a button's label finds the
// button; null in gives null out.
const engine::GameObject* buttonAbove(const engine::GameObject* o) {
  for (; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (o->getComponent<engine::Button>()) return o;
  }
  return nullptr;
}

}  // namespace

void UiRenderer::render(const engine::App& app, std::optional<vec2> pointer) {
  hovered_ = pointer ? buttonAbove(engine::ui::hitTest(app, *pointer)) : nullptr;
  std::vector<std::pair<int, const engine::GameObject*>> roots;
  app.forEachObject([&](engine::GameObject& o) {
    // Only parentless objects count as roots: a canvas nested in another is drawn in its parent's
    // place and its sortOrder is not consulted.
    if (o.transform().parent() || !o.activeInHierarchy()) return;
    if (const auto* canvas = o.getComponent<engine::Canvas>())
      roots.emplace_back(canvas->sortOrder, &o);
  });
  // Stable, so canvases with equal sortOrder keep the order in which the app listed them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, root] : roots) visit(*root, 1.0f, {});
}

void UiRenderer::visit(const engine::GameObject& o, float alpha, Squeeze squeeze) {
  if (!o.alive() || !o.activeInHierarchy()) return;
  if (const auto* group = o.getComponent<engine::CanvasGroup>()) alpha *= group->alpha;
  // Zero opacity ends the whole subtree, since children could only multiply it further.
  if (alpha <= 0.0f) return;
  engine::RectTransform* rt = o.rectTransform();
  if (rt) {
    // The shade is local to this object and is not passed to children, unlike squeeze.
    vec4 shade{1, 1, 1, 1};
    if (const auto* button = o.getComponent<engine::Button>()) {
      if (!button->interactable) {
        shade = {0.75f, 0.75f, 0.75f, 0.6f};
      } else if (button->pressed) {
        shade = {kPressedShade, kPressedShade, kPressedShade, 1};
        const vec2 c = squeeze.apply(rt->canvasRect()).center();
        // Shrinks about the button's drawn centre c on top of any squeeze from above: with c at
        // 100 and no earlier squeeze, an edge at 50 moves to 50 * 0.94 + 6 = 53 while the centre
        // stays at 100.
        squeeze = {squeeze.scale * kPressedScale,
                   squeeze.offset * kPressedScale + c * (1 - kPressedScale)};
      } else if (hovered_ == &o) {
        shade = {kHoverLift, kHoverLift, kHoverLift, 1};
      }
    }
    const engine::Rect own = rt->canvasRect();
    const engine::Rect box = squeeze.apply(own);
    auto tinted = [&](vec4 c) {
      // The cap at 1 means hovering lifts a 0.5 channel to 0.55 but leaves white unchanged.
      return vec4(glm::min(vec3(c) * vec3(shade), vec3(1)), c.w * shade.w * alpha);
    };
    if (const auto* image = o.getComponent<engine::Image>()) {
      painter_.rect(box, tinted(image->color), painter_.shapeOf(image->sprite), image->fillAmount);
    }
    if (const auto* slider = o.getComponent<engine::Slider>()) {
      const float span = slider->maxValue - slider->minValue;
      // A value of 3 in a range of 1 to 5 fills half; an empty range shows an empty slider instead
      // of dividing by zero.
      const float t = span != 0 ? (slider->value() - slider->minValue) / span : 0.0f;
      painter_.rect(box, tinted({0, 0, 0, 0.35f}), UiShape::Rounded);
      painter_.rect(box, tinted(slider->fillColor), UiShape::Rounded, t);
    }
    if (const auto* text = o.getComponent<engine::Text>()) {
      const float unscaled = rt->size().y;
      // Comparing the drawn height with the unscaled one captures the element's scale and the
      // squeeze together: 141 over 100 gives 1.41. Without a height, only the squeeze is known.
      const float scale = unscaled > 0 ? box.size().y / unscaled : squeeze.scale;
      painter_.text(text->text(), text->fontSize, tinted(text->color), box, text->align, scale);
    }
  }
  // Children are visited even when this object has no RectTransform and drew nothing itself.
  for (engine::Transform* child : o.transform().children())
    visit(child->gameObject(), alpha, squeeze);
}

void UiRenderer::drawFader(const engine::Fader& fader) {
  if (fader.alpha() <= 0.0f) return;
  // The two opacities multiply: a colour alpha of 0.8 at fader alpha 0.5 covers the canvas at 0.4.
  vec4 c = fader.color();
  c.w *= fader.alpha();
  painter_.rect({{0, 0}, painter_.canvas()}, c);
}

}  // namespace frontend
