#include "tween/juice/tween_registry.h"

#include <algorithm>

namespace tween {

std::string TweenRegistry::idFor(std::string_view aOperation, engine::InstanceId aObject) {
  std::string id(aOperation);
  id += std::to_string(aObject);
  return id;
}

std::string TweenRegistry::add(const engine::AnyHandle& aObject, std::string_view aOperation) {
  const engine::Object* object = aObject.get();
  if (!object) return {};
  std::string id = idFor(aOperation, object->instanceId());
  std::vector<std::string>& ids = entries_[object->instanceId()];
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return {};
  ids.push_back(id);
  return id;
}

bool TweenRegistry::remove(const engine::AnyHandle& aObject, std::string_view aJuiceID) {
  const engine::Object* object = aObject.get();
  if (!object) return false;
  const auto entry = entries_.find(object->instanceId());
  if (entry == entries_.end()) return false;
  std::vector<std::string>& ids = entry->second;
  const auto id = aJuiceID.empty() ? ids.end() : std::find(ids.begin(), ids.end(), aJuiceID);
  if (id == ids.end()) {
    entries_.erase(entry);
    return false;
  }
  ids.erase(id);
  if (ids.empty()) entries_.erase(entry);
  return true;
}

bool TweenRegistry::contains(const engine::AnyHandle& aObject, std::string_view aJuiceID) const {
  const engine::Object* object = aObject.get();
  if (!object) return false;
  const auto entry = entries_.find(object->instanceId());
  if (entry == entries_.end()) return false;
  if (aJuiceID.empty()) return true;
  const std::vector<std::string>& ids = entry->second;
  return std::find(ids.begin(), ids.end(), aJuiceID) != ids.end();
}

std::span<const std::string> TweenRegistry::idsOf(engine::InstanceId aObject) const {
  const auto entry = entries_.find(aObject);
  if (entry == entries_.end()) return {};
  return entry->second;
}

}  // namespace tween
