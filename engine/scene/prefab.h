#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A template object: a builder that fills a fresh root object with children and components.
/// Copies of a template are made by Scene::instantiate (and the object pool); scenes are code,
/// so a template is code too.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
