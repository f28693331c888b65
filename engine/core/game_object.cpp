/*
 * Ties a scene object to its components and keeps their liveness in step with the hierarchy.
 * Active state flows from parent to children through propagateActive(), which wakes, enables or
 * disables components on the way; attach() does the same waking for a component added to an active
 * object. While the app is building, both leave awake and enable to the end of the build.
 * Destruction retires the whole subtree at once and leaves the freeing to the app.
 */
#include "engine/core/game_object.h"

#include <string>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool ui)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(ui ? std::make_unique<RectTransform>(*this) : std::make_unique<Transform>(*this)) {
}

GameObject::~GameObject() {
  // Components go before the transform: their destructors may still read it.
  components_.clear();
}

App& GameObject::app() const { return scene_->app(); }

RectTransform* GameObject::rectTransform() const { return transform_->asRect(); }

void GameObject::attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
  Component& c = *component;
  c.owner_ = this;
  c.hooks_ = hooks;
  // Set here because propagateActive() touches live_ only when the object's active state changes.
  c.live_ = activeInHierarchy_;
  components_.push_back(std::move(component));
  App& a = app();
  a.registerComponent(c);
  if (a.building() || !activeInHierarchy_)
    return;  // awoken at the end of the build / on activation
  c.awoken_ = true;
  a.noteStartable();
  c.awake();
  // awake() may destroy the component or deactivate the object, so both are checked again. If it
  // switched the object off and on, onEnable has already run and enabledCalled_ prevents a repeat.
  if (c.alive() && activeInHierarchy_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
}

void GameObject::setActive(bool active) {
  if (!alive() || activeSelf_ == active) return;
  activeSelf_ = active;
  App& a = app();
  if (!a.building() && a.events().active()) {
    a.events().emit("active", {{"obj", name_}, {"on", active}});
  }
  Transform* parent = transform_->parent();
  propagateActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActiveInHierarchy() {
  Transform* parent = transform_->parent();
  propagateActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::propagateActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Under an inactive parent, setActive(true) ends here: parentActive is false, so now stays false
  // and no hook runs until the parent is activated. The return also spares the walk through a
  // subtree whose state does not change.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // All flags change before the first hook runs, so a hook sees the whole object already switched.
  for (const auto& c : components_) c->live_ = now && c->alive();
  App& a = app();
  if (now) a.noteStartable();
  // Index loop: a hook may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.alive()) continue;
    if (now) {
      if (a.building()) continue;  // the build's end wakes and enables it
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
      if (c.alive() && activeInHierarchy_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
      }
    } else {
      a.routines().stop(c);
      if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
      }
    }
    if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call finished the job
  }
  const auto children = transform_->children();
  for (Transform* child : children) child->gameObject().propagateActive(activeInHierarchy_);
}

GameObject* GameObject::child(std::string_view name) const {
  for (Transform* t : transform_->children()) {
    if (t->gameObject().alive() && t->gameObject().name() == name) return &t->gameObject();
  }
  return nullptr;
}

bool GameObject::sendMessage(std::string_view name, std::string_view text) {
  bool found = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.alive()) continue;
    if (const Operation* op = c.operations().find(name)) {
      found = true;
      op->call(c, text);
      // The operation may have destroyed this object; its remaining components then get no call.
      if (!alive()) break;
    }
  }
  if (!found) log::error("no operation '" + std::string(name) + "' on object '" + name_ + "'");
  return found;
}

void GameObject::retireTree() {
  if (!alive()) return;
  // Children go first, then this object's components, and the object itself last, so closing hooks
  // are called while their object is still alive.
  for (Transform* child : transform_->children()) child->gameObject().retireTree();
  for (auto& c : components_) c->destroy();
  retire();
  transform_->retire();
}

void GameObject::destroy() {
  if (!alive()) return;
  retireTree();
  app().scheduleFree();
}

void GameObject::destroy(float seconds) { app().destroyAfter(*this, seconds); }

void GameObject::keepAcrossLoads() { app().keep(*this); }

}  // namespace engine
