/*
 * Owns a scene's objects and creates, finds and tears them down. A child is stored in its parent's
 * scene, even when created through another. Instantiating a template runs its builder between the
 * app's beginBuild and endBuild, then emits a spawn event if events are on and the object is still
 * active.
 */
#include "engine/scene/scene.h"

#include "engine/app/app.h"

namespace engine {

Scene::~Scene() {
  for (auto& o : objects_) {
    if (o->alive()) o->retireTree();
  }
  // Freed only after the loop, so retiring a tree never meets an object this destructor has
  // already released.
  objects_.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent, bool ui) {
  Scene& home = parent ? parent->scene() : *this;
  auto object = std::make_unique<GameObject>(home, std::move(name), ui);
  GameObject& ref = *object;
  home.objects_.push_back(std::move(object));
  if (parent) {
    ref.transform().setParent(&parent->transform(), false);
  }
  return ref;
}

GameObject& Scene::instantiate(const Prefab& prefab, const vec3& position, const quat& rotation,
                               GameObject* parent, bool active) {
  app_.beginBuild();
  GameObject& root = create(prefab.name, parent);
  root.transform().setPositionAndRotation(position, rotation);
  if (prefab.build) prefab.build(root);
  if (!active) root.setActive(false);
  app_.endBuild();
  if (active && app_.events().active() && root.alive() && root.activeInHierarchy()) {
    app_.events().emit("spawn", {{"obj", root.name()}});
  }
  return root;
}

GameObject* Scene::find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->alive() && o->activeInHierarchy() && o->name() == name) return o.get();
  }
  return nullptr;
}

}  // namespace engine
