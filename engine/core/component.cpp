/*
 * Resolves a component's transform, app and named operations through its owner, and ends its life:
 * destroy() runs the closing hooks at once and leaves the freeing to the app.
 */
#include "engine/core/component.h"

#include <string>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
App& Component::app() const { return owner_->app(); }

void Component::startRoutine(Routine routine) { app().routines().start(*this, std::move(routine)); }

void Component::invoke(std::string_view name, float seconds) {
  const Operation* op = operations().find(name);
  if (!op) {
    log::error("invoke: no operation '" + std::string(name) + "' on '" + owner_->name() + "'");
    return;
  }
  app().invoke(*this, *op, seconds);
}

bool Component::call(std::string_view name, std::string_view text) {
  const Operation* op = operations().find(name);
  if (!op) {
    log::error("call: no operation '" + std::string(name) + "' on '" + owner_->name() + "'");
    return false;
  }
  op->call(*this, text);
  return true;
}

void Component::destroy() {
  if (!alive()) return;
  if (enabledCalled_) {
    // Cleared before the hook, so a nested destroy() or deactivation cannot run onDisable a second
    // time.
    enabledCalled_ = false;
    onDisable();
  }
  if (awoken_) onDestroy();
  app().routines().stop(*this);
  // Comes after the hooks, so the component still counts as alive when they are called.
  retire();
  live_ = false;
  app().scheduleFree();
}

}  // namespace engine
