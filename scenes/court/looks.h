#pragma once

#include <string>

#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Small helpers for what the game scene's objects look like.
namespace scenes::court {

/// Adds a procedural mesh of `size` painted `color` to `object`.
engine::MeshRenderer& addMesh(engine::GameObject& object, engine::MeshKind kind, engine::vec3 size,
                              engine::vec4 color);

/// A child object at a local position that only carries a mesh.
engine::GameObject& meshChild(engine::GameObject& parent, std::string name,
                              engine::vec3 localPosition, engine::MeshKind kind, engine::vec3 size,
                              engine::vec4 color);

}  // namespace scenes::court
