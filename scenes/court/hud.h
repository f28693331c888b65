#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {
class GameMgr;
}

namespace scenes::court {

/// The game screen on a 1080 x 1920 canvas: level, target, time, score and best labels, the
/// shot-points label and the combo banner with its slider (both resting off-screen to the
/// left), the bonus, level-up and game-over banners and the game-over menu. Wires every one
/// into `gm` and binds the menu's button to `gameManager`. Returns the canvas.
engine::GameObject& buildHud(engine::Scene& scene, engine::GameObject& gameManager,
                             game::GameMgr& gm);

}  // namespace scenes::court
