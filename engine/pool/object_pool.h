#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/scene/prefab.h"

namespace engine {

class GameObject;

/// Named items with preallocated inactive copies. A taken copy goes back to the pool when it
/// is deactivated. One pool per scene, reached through instance().
class ObjectPool : public Component {
 public:
  struct Item {
    Prefab prefab;  ///< the item is named after its prefab
    int count = 4;  ///< copies made at creation
  };
  std::vector<Item> items;

  /// The most recently created live pool, or null.
  static ObjectPool* instance();

  /// A copy of the named item, placed and activated (a `spawn` event). When every copy is in
  /// use the pool grows by one. Unknown names log an error and return null.
  GameObject* spawn(std::string_view name, const vec3& position, const quat& rotation);

  void awake() override;
  void onDestroy() override;

 private:
  struct Copies {
    std::string name;
    const Prefab* prefab;
    std::vector<Handle<GameObject>> copies;
  };
  GameObject& makeCopy(const Prefab& prefab);
  std::vector<Copies> copies_;
};

}  // namespace engine
