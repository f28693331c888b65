#pragma once

namespace engine {
class Scene;
}

namespace scenes::court {

/// The place around the court: stands with their crowd, advertising boards, banners, the roof
/// with its light rigs, and the lights of the room.
void buildArena(engine::Scene& scene);

}  // namespace scenes::court
