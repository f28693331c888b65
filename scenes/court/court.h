#pragma once

namespace engine {
class Scene;
}

namespace scenes::court {

/// The floor (collider and bounce sound), the painted half court, its surroundings and lights.
void buildCourt(engine::Scene& scene);

/// Decorations at the court's side: balls that bob over their stands and tumble.
void buildProps(engine::Scene& scene);

}  // namespace scenes::court
