#pragma once

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace engine {

class GameObject;
class RectTransform;

/// Position, rotation and scale of one scene object, relative to its parent.
class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() override;

  GameObject& gameObject() const { return *owner_; }
  /// The rectangle view of a UI object's transform, or null for a 3D object.
  virtual RectTransform* asRect() { return nullptr; }

  const vec3& localPosition() const { return localPosition_; }
  const quat& localRotation() const { return localRotation_; }
  const vec3& localScale() const { return localScale_; }
  void setLocalPosition(const vec3& p);
  void setLocalRotation(const quat& q);
  void setLocalScale(const vec3& s);
  vec3 localEulerAngles() const { return toEuler(localRotation_); }
  void setLocalEulerAngles(const vec3& degrees) { setLocalRotation(fromEuler(degrees)); }

  /// World pose: cached, recomputed after a write to this transform or one of its parents.
  vec3 position() const;
  quat rotation() const;
  void setPosition(const vec3& p);
  void setRotation(const quat& q);
  void setPositionAndRotation(const vec3& p, const quat& q);
  vec3 eulerAngles() const { return toEuler(rotation()); }
  /// Product of the scales up the hierarchy (no shear).
  vec3 lossyScale() const;

  vec3 forward() const { return rotation() * kForward; }
  vec3 right() const { return rotation() * kRight; }
  vec3 up() const { return rotation() * kUp; }
  /// Turns the transform so that +z points at `target` (world space).
  void lookAt(const vec3& target, const vec3& worldUp = kUp);

  const glm::mat4& localToWorld() const;
  vec3 transformPoint(const vec3& local) const;
  vec3 inverseTransformPoint(const vec3& world) const;

  Transform* parent() const { return parent_; }
  /// Reparents; with `keepWorld` the world pose is kept, else the local one.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child whose object has `name`, or null.
  Transform* find(std::string_view name) const;

  /// Bumped on every write, so observers (physics, renderer caches) can tell a moved transform.
  std::uint32_t version() const { return version_; }

 protected:
  friend class GameObject;  // retires the transform with its object
  /// Every write of the pose or the parent ends here.
  void touch() {
    ++version_;
    invalidate();
  }

 private:
  /// Marks the cached world pose of this subtree stale.
  void invalidate();
  /// Brings the cached world matrix, rotation and scale up to date.
  void refresh() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  vec3 localPosition_{0, 0, 0};
  quat localRotation_{1, 0, 0, 0};
  vec3 localScale_{1, 1, 1};
  std::uint32_t version_ = 0;
  // World pose, computed from the parent's the same way as it would be from scratch, so a
  // cached value is bit for bit the value recomputed. A stale node's descendants are all stale.
  mutable glm::mat4 world_{1};
  mutable glm::mat4 worldInverse_{1};
  mutable quat worldRotation_{1, 0, 0, 0};
  mutable vec3 worldScale_{1, 1, 1};
  mutable bool stale_ = true;
  mutable bool inverseStale_ = true;
};

}  // namespace engine
