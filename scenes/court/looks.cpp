/*
 * Gives scene objects their visible shape: addMesh puts a sized, coloured mesh on an existing
 * object, and meshChild creates a placed child and passes it on to addMesh.
 */
#include "scenes/court/looks.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene.h"

namespace scenes::court {

engine::MeshRenderer& addMesh(engine::GameObject& object, engine::MeshKind kind, engine::vec3 size,
                              engine::vec4 color) {
  auto& renderer = object.addComponent<engine::MeshRenderer>();
  renderer.mesh = kind;
  renderer.size = size;
  renderer.material->color = color;
  return renderer;
}

engine::GameObject& meshChild(engine::GameObject& parent, std::string name,
                              engine::vec3 localPosition, engine::MeshKind kind, engine::vec3 size,
                              engine::vec4 color) {
  // The child goes into its parent's own scene, so callers need not pass one.
  engine::GameObject& child = parent.scene().create(std::move(name), &parent);
  child.transform().setLocalPosition(localPosition);
  addMesh(child, kind, size, color);
  return child;
}

}  // namespace scenes::court
