#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/component_storage.h"
#include "engine/core/object.h"
#include "engine/core/operations.h"
#include "engine/math/math.h"
#include "engine/routine/routine.h"

namespace engine {

class App;
class Collider;
class GameObject;
class Transform;

/// What a collision-enter hook learns about the contact.
struct Collision {
  Collider* collider = nullptr;      ///< the other body's collider
  GameObject* gameObject = nullptr;  ///< the other body's object
  vec3 relativeVelocity{0, 0,
                        0};  ///< velocity of the other body relative to this one, before impact
  vec3 point{0, 0, 0};
};

/// Behaviour attached to a scene object. The engine calls the hooks in the frame order of
/// app/app.cpp; a hook is never called once the component or its object is destroyed.
class Component : public Object {
 public:
  Component() = default;

  // Components live in shared blocks (engine/core/component_storage.h).
  static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::freeComponent(p, size);
  }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  App& app() const;

  /// Per-class table of operations callable by name.
  virtual const OperationTable& operations() const { return OperationTable::empty(); }

  /// Starts a routine owned by this component: it runs at once up to its first wait, and ends
  /// without running further when the component is destroyed or its object deactivated.
  void startRoutine(Routine routine);
  /// Calls the operation `name` after `seconds` of game time; logs an error for an unknown name.
  /// The call is dropped when the component is destroyed or its scene is left.
  void invoke(std::string_view name, float seconds);
  /// Calls the operation `name` now; returns false (after logging an error) if there is none.
  bool call(std::string_view name, std::string_view text = {});

  /// Schedules destruction of this component at the end of the frame; calls stop at once.
  void destroy();

  // Hooks, in the order the engine first calls them.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onPointerClick() {}
  /// A press of the primary pointer over this object's collider (main camera).
  virtual void onTap() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  /// True while the component may receive hooks: alive, and its object active in the hierarchy.
  bool isLive() const { return live_; }

  /// Per-frame and per-step hooks, as flags: which of them a class overrides decides which
  /// passes of the frame loop visit its components at all.
  enum Hook : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
  /// The hooks of `T` that override Component's empty defaults.
  template <class T>
  static constexpr std::uint8_t hooksOf() {
    using Plain = void (Component::*)();
    return (std::is_same_v<decltype(&T::fixedUpdate), Plain> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::update), Plain> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::lateUpdate), Plain> ? 0 : kLateUpdate);
  }
  std::uint8_t hooks() const { return hooks_; }

 private:
  friend class GameObject;
  friend class App;
  GameObject* owner_ = nullptr;
  std::uint8_t hooks_ = 0;
  // Kept equal to alive() && owner_->activeInHierarchy() by the owner, so that the frame loop
  // tests it without leaving the component.
  bool live_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;
};

}  // namespace engine
