#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/scene/prefab.h"

namespace engine {

class App;

/// The objects of one loaded scene (or of the set kept across loads). Owns its objects.
class Scene {
 public:
  Scene(App& app, std::string name, int index) : app_(app), name_(std::move(name)), index_(index) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  App& app() const { return app_; }
  const std::string& name() const { return name_; }
  int index() const { return index_; }

  /// Creates an empty object (a UI object gets a rectangle transform) under `parent`.
  GameObject& create(std::string name, GameObject* parent = nullptr, bool ui = false);
  /// Creates a UI object under `parent` (shorthand for create(name, parent, true)).
  GameObject& createUi(std::string name, GameObject* parent) {
    return create(std::move(name), parent, true);
  }
  /// A copy of the template at a world position and rotation, awake and (with a `spawn` event)
  /// active; with `active` false it is made inactive before anything wakes, silently.
  GameObject& instantiate(const Prefab& prefab, const vec3& position, const quat& rotation,
                          GameObject* parent = nullptr, bool active = true);

  /// First live, active object called `name`, or null.
  GameObject* find(std::string_view name) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class App;
  friend class GameObject;
  App& app_;
  std::string name_;
  int index_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
