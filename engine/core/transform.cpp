/*
 * Keeps a tree of local poses and answers world-space queries from a cache filled on demand. The
 * local setters end in touch(), which marks the node and its subtree stale, and refresh() later
 * recomputes a stale node after bringing its ancestors up to date. The world setters convert into
 * the parent's frame and then go through the local setters, so they share the same invalidation.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

Transform::~Transform() {
  // The parent's list holds raw pointers, so this one must leave it; the children become roots,
  // and their unchanged local pose now counts as their world pose.
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->invalidate();
  }
}

void Transform::invalidate() {
  // refresh() brings the parent up to date before it clears a node's flag, so no fresh node can
  // sit below a stale one.
  if (stale_) return;  // so is the whole subtree
  stale_ = true;
  for (Transform* child : children_) child->invalidate();
}

void Transform::refresh() const {
  if (!stale_) return;
  const glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
  if (parent_) {
    parent_->refresh();
    world_ = parent_->world_ * m;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    world_ = m;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  stale_ = false;
  // The inverse is left to inverseTransformPoint, so a node that is never asked for it never pays
  // for it.
  inverseStale_ = true;
}

void Transform::setLocalPosition(const vec3& p) {
  localPosition_ = p;
  touch();
}

void Transform::setLocalRotation(const quat& q) {
  localRotation_ = glm::normalize(q);
  touch();
}

void Transform::setLocalScale(const vec3& s) {
  localScale_ = s;
  touch();
}

const glm::mat4& Transform::localToWorld() const {
  refresh();
  return world_;
}

vec3 Transform::position() const {
  // Needs only the parent's matrix, so this node's own cache may stay stale.
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

quat Transform::rotation() const {
  if (!parent_) return localRotation_;
  refresh();
  return worldRotation_;
}

vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  refresh();
  return worldScale_;
}

vec3 Transform::transformPoint(const vec3& local) const {
  return vec3(localToWorld() * vec4(local, 1));
}

vec3 Transform::inverseTransformPoint(const vec3& world) const {
  refresh();
  if (inverseStale_) {
    worldInverse_ = glm::inverse(world_);
    inverseStale_ = false;
  }
  return vec3(worldInverse_ * vec4(world, 1));
}

void Transform::setPosition(const vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const vec3& p, const quat& q) {
  setPosition(p);
  setRotation(q);
}

void Transform::lookAt(const vec3& target, const vec3& worldUp) {
  const vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  setRotation(lookRotation(dir, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  // Read before parent_ changes, since all three depend on the old parent.
  const vec3 worldPos = position();
  const quat worldRot = rotation();
  const vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPositionAndRotation(worldPos, worldRot);
    // Divides per axis: world scale 2 under a parent of scale 4 becomes local 0.5.
    setLocalScale(parent_ ? worldScale / parent_->lossyScale() : worldScale);
  } else {
    touch();
  }
  gameObject().refreshActiveInHierarchy();
}

Transform* Transform::find(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

}  // namespace engine
