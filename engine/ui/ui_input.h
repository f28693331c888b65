#pragma once

#include "engine/math/math.h"

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace engine::ui {

/// Screen pixels (origin bottom left) to reference-canvas pixels.
vec2 screenToCanvas(const App& app, vec2 screen);
vec2 canvasToScreen(const App& app, vec2 canvas);
/// Topmost active UI element under a screen point that takes raycasts (an Image or Text with
/// raycastTarget, outside any CanvasGroup that blocks no raycasts), or null.
GameObject* hitTest(const App& app, vec2 screen);
/// Press feedback: marks the element's Button pressed or released.
void setPressed(GameObject& element, bool pressed);

}  // namespace engine::ui
