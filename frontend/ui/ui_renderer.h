#pragma once

#include <optional>

#include "engine/math/math.h"
#include "frontend/ui/ui_painter.h"

namespace engine {
class App;
class Fader;
class GameObject;
}  // namespace engine

namespace frontend {

/// Draws the engine's UI trees: every active Canvas root by sort order, each subtree in
/// hierarchy order (later siblings on top), CanvasGroup opacity multiplied down the tree,
/// hover and press feedback on buttons, then the fader on top.
class UiRenderer {
 public:
  explicit UiRenderer(UiPainter& painter) : painter_(painter) {}

  /// Draws the canvases of `app`; `pointer` (engine screen pixels) lights up the button
  /// under it when the pointer is over the window.
  void render(const engine::App& app, std::optional<engine::vec2> pointer);
  /// The fade overlay (nothing when the fader is clear).
  void drawFader(const engine::Fader& fader);

 private:
  /// Press feedback shrinks a button with everything inside it: p -> p * scale + offset.
  struct Squeeze {
    float scale = 1;
    engine::vec2 offset{0, 0};
    engine::Rect apply(const engine::Rect& r) const {
      return {r.min * scale + offset, r.max * scale + offset};
    }
  };
  void visit(const engine::GameObject& object, float alpha, Squeeze squeeze);

  UiPainter& painter_;
  const engine::GameObject* hovered_ = nullptr;
};

}  // namespace frontend
