#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// A named, tagged object in a scene with one transform and any number of components.
/// Created through Scene::create or Scene::instantiate; destroyed through destroy().
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name, bool ui);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates the object; deactivation ends the routines of its components
  /// and of its descendants'.
  void setActive(bool active);

  Transform& transform() const { return *transform_; }
  /// The rectangle transform of a UI object, null for a 3D object.
  RectTransform* rectTransform() const;
  Scene& scene() const { return *scene_; }
  App& app() const;

  /// Adds a component; on a live object its creation hook runs at once. Its per-frame hooks
  /// must be public overrides.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), Component::hooksOf<T>());
    return ref;
  }

  /// First live component of type T on this object, or null.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->alive()) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      }
    }
    return nullptr;
  }
  /// First live component of type T on this object or its descendants (active or not).
  template <class T>
  T* getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Direct child called `name`, or null.
  GameObject* child(std::string_view name) const;

  /// Calls the operation `name` on every component that has it. Logs an error and returns
  /// false when none has.
  bool sendMessage(std::string_view name, std::string_view text = {});

  /// Schedules destruction of this object and its descendants at the end of the frame; from
  /// now on they receive no calls and handles to them are null.
  void destroy();
  /// Destroys the object after `seconds` of game time (a timer owned by the scene).
  void destroy(float seconds);
  /// Keeps a root object (and its subtree) alive across scene loads.
  void keepAcrossLoads();

  /// Recomputes activeInHierarchy for this subtree after a parent change.
  void refreshActiveInHierarchy();

 private:
  friend class Scene;
  friend class App;
  void attach(std::unique_ptr<Component> component, std::uint8_t hooks);
  void propagateActive(bool parentActive);
  void retireTree();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

}  // namespace engine
