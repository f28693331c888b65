#include "tween/juice/juice.h"

#include <string>
#include <utility>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "tween/juice/running_tween.h"

namespace tween {
namespace {

/// The name of the scene object an engine object belongs to, for log lines.
std::string sceneObjectName(const engine::Object& object) {
  if (const auto* o = dynamic_cast<const engine::GameObject*>(&object)) return o->name();
  if (const auto* c = dynamic_cast<const engine::Component*>(&object))
    return c->gameObject().name();
  if (const auto* t = dynamic_cast<const engine::Transform*>(&object))
    return t->gameObject().name();
  return "object " + std::to_string(object.instanceId());
}

}  // namespace

Juice::Juice() = default;
Juice::~Juice() = default;

void Juice::awake() { Instance = this; }

void Juice::update() {
  if (mCallbacks.empty()) return;
  // Run a snapshot: an action queued by an action (one that finishes or shortcuts a tween) lands
  // in the emptied queue and runs in the next frame's update, so every action runs exactly once.
  runningQueue_.swap(mCallbacks);
  for (Action& action : runningQueue_) {
    // An action that deactivates or destroys the scheduler ends the queue with it.
    if (!isLive()) break;
    if (action) action();
  }
  runningQueue_.clear();
}

void Juice::onDisable() {
  // The routines have just been ended; what they registered or queued must not outlive them, or
  // a reactivated scheduler would refuse every later tween on those objects and run stale
  // actions.
  physicsSteps_ = {};
  frameSteps_ = {};
  mCallbacks.clear();
  mJuiceObjects.clear();
}

std::string Juice::RegisterObject(const engine::AnyHandle& aObject, std::string_view aOperation) {
  if (!running(aOperation)) return {};
  return mJuiceObjects.text(mJuiceObjects.add(aObject, aOperation));
}

bool Juice::DeregisterObject(const engine::AnyHandle& aObject, std::string_view aJuiceID,
                             Action aCallback) {
  if (!aObject || !running("DeregisterObject")) return false;
  mCallbacks.push_back(std::move(aCallback));
  return mJuiceObjects.remove(aObject, aJuiceID);
}

bool Juice::ObjectRegistered(const engine::AnyHandle& aObject, std::string_view aJuiceID) const {
  return mJuiceObjects.contains(aObject, aJuiceID);
}

void Juice::Delay(float aTime, Action aCallback, const engine::Object* aCaller) {
  if (!running("Delay")) return;
  const engine::AnyHandle caller(aCaller);
  std::string name = caller ? sceneObjectName(*aCaller) : "None";
  startRoutine(CoDelay(aTime, std::move(aCallback), caller, std::move(name)));
}

void Juice::NextFrame(Action aCallback, const engine::Object* aCaller) {
  if (!running("NextFrame")) return;
  startRoutine(CoNextFrame(std::move(aCallback), engine::AnyHandle(aCaller)));
}

engine::Routine Juice::CoDelay(float aTime, Action aCallback, engine::AnyHandle aCaller,
                               std::string aCallerName) {
  const bool passedCaller = static_cast<bool>(aCaller);
  co_await engine::WaitSeconds{aTime};
  if (!passedCaller || aCaller) {
    if (aCallback) aCallback();
  } else if (debug) {
    engine::log::warning("Passed a caller (" + aCallerName +
                         "), and the caller has since been destroyed. Not invoking callback!");
  }
}

engine::Routine Juice::CoNextFrame(Action aCallback, engine::AnyHandle aCaller) {
  const bool passedCaller = static_cast<bool>(aCaller);
  co_await engine::EndOfFrame{};
  if ((!passedCaller || aCaller) && aCallback) aCallback();
}

bool Juice::running(std::string_view aOperation) const {
  if (isLive()) return true;
  engine::log::warning("Juice." + std::string(aOperation) +
                       ": the scheduler is inactive; nothing happens");
  return false;
}

}  // namespace tween
