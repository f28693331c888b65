/*
 * Keeps named sets of inactive objects and hands them out by name. awake fills each set from the
 * configured items, and spawn then reuses an inactive copy or makes another. Nothing is handed
 * back explicitly: a copy's active flag alone tells whether it is free.
 */
#include "engine/pool/object_pool.h"

#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"

namespace engine {
namespace {
Handle<ObjectPool> gInstance;
}

ObjectPool* ObjectPool::instance() { return gInstance.get(); }

void ObjectPool::awake() {
  gInstance = Handle<ObjectPool>(this);
  copies_.clear();
  for (const Item& item : items) {
    // Points into items, so that vector must not be reallocated while the pool is in use.
    Copies c{item.prefab.name, &item.prefab, {}};
    for (int i = 0; i < item.count; ++i) c.copies.emplace_back(&makeCopy(item.prefab));
    copies_.push_back(std::move(c));
  }
}

void ObjectPool::onDestroy() {
  // A newer pool may have replaced this one; its registration then stays.
  if (gInstance.get() == this) gInstance = {};
}

GameObject& ObjectPool::makeCopy(const Prefab& prefab) {
  return gameObject().scene().instantiate(prefab, transform().position(), quat(1, 0, 0, 0),
                                          &gameObject(), false);
}

GameObject* ObjectPool::spawn(std::string_view name, const vec3& position, const quat& rotation) {
  for (Copies& c : copies_) {
    if (c.name != name) continue;
    // Destroyed copies go first, because the loop below dereferences each handle.
    std::erase_if(c.copies, [](const Handle<GameObject>& h) { return !h; });
    GameObject* chosen = nullptr;
    for (const auto& h : c.copies) {
      if (!h->activeSelf()) {
        chosen = h.get();
        break;
      }
    }
    if (!chosen) {
      // Every copy is in play: grow rather than steal a ball that is still flying.
      chosen = &makeCopy(*c.prefab);
      c.copies.emplace_back(chosen);
    }
    chosen->transform().setPositionAndRotation(position, rotation);
    chosen->setActive(true);
    if (app().events().active()) app().events().emit("spawn", {{"obj", chosen->name()}});
    return chosen;
  }
  log::error("object pool has no item '" + std::string(name) + "'");
  return nullptr;
}

}  // namespace engine
