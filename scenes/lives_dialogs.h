#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace progress {
class LifeManager;
}

namespace scenes {

/// Creates the scene object "LifeManager" with its lives manager, which renews the weekly best
/// at its first frame. Every scene that shows or records the weekly best carries one.
progress::LifeManager& addLifeManager(engine::Scene& scene);

/// Builds the two rewarded-video offer dialogs under `canvas` ("addlifepanel", the bonus-shot
/// retry, and "continuspanel", the continue), inactive at their rest places 800 units left of
/// their on-screen places, with accept and decline buttons bound to `lives`, and sets `lives`'
/// panel fields. Call it after the scene's other interface so the dialogs draw on top; the scene
/// needs a tween scheduler for the slides.
void buildLivesDialogs(engine::Scene& scene, engine::GameObject& canvas,
                       progress::LifeManager& lives);

}  // namespace scenes
