#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// Builds the "game" scene: the court with its hoop, board and props, the shooter rig with its
/// camera and fake ball, the ball pool, the game screen with the lives manager's offer dialogs,
/// the tween scheduler and the game controller on "GameManager" with the level tables.
void buildGameScene(engine::Scene& scene);

}  // namespace scenes
