// The life every tween shares: admission, the first step inside the call, the later steps at the
// tween's rate, and the finish.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/events/log.h"
#include "tween/juice/juice.h"
#include "tween/juice/running_tween.h"

namespace tween {

bool Juice::accepts(const engine::Object* aTarget, std::string_view aOperation) const {
  if (!running(aOperation)) return false;
  if (aTarget && aTarget->alive()) return true;
  engine::log::warning("Juice." + std::string(aOperation) +
                       ": the target is missing or destroyed; nothing happens");
  return false;
}

TweenRegistry::Id Juice::admit(const engine::Object* aTarget, std::string_view aOperation) {
  if (!accepts(aTarget, aOperation)) return {};
  return mJuiceObjects.add(engine::AnyHandle(aTarget), aOperation);
}

// Inline: this is the path of every step of every tween.
[[gnu::always_inline]] inline bool Juice::advance(RunningTween& aTween) {
  engine::Object* target = aTween.target_.get();
  return target && (!aTween.followsRegistry || mJuiceObjects.containsOnLive(aTween.id_)) &&
         aTween.step(*target);
}

void Juice::run(TweenRegistry::Id aID, const engine::Object& aTarget, Action aCallback,
                std::unique_ptr<RunningTween> aTween) {
  aTween->id_ = aID;
  aTween->target_ = engine::AnyHandle(&aTarget);
  aTween->callback_ = std::move(aCallback);
  if (!advance(*aTween)) {
    conclude(*aTween);
    return;
  }
  // Its next step comes in a later pass than this one, as for a routine that waits now.
  aTween->startPass_ = app().routines().pass();
  const bool physics = aTween->rate == RunningTween::Rate::PhysicsStep;
  Batch& batch = physics ? physicsSteps_ : frameSteps_;
  batch.tweens.push_back(std::move(aTween));
  if (batch.stepping) return;
  batch.stepping = true;
  if (physics) {
    startRoutine(CoSteps<engine::NextPhysicsStep>(batch));
  } else {
    startRoutine(CoSteps<engine::EndOfFrame>(batch));
  }
}

void Juice::conclude(RunningTween& aTween) {
  engine::Object* target = aTween.target_.get();
  if (!target) return;
  aTween.end(*target);
  mCallbacks.push_back(std::move(aTween.callback_));
  mJuiceObjects.remove(aTween.target_, aTween.id_);
}

void Juice::stepAll(Batch& aBatch) {
  // A step writes one property and a finish queues an action: nothing here runs outside code,
  // so the batch cannot change under the loop.
  const std::uint64_t pass = app().routines().pass();
  bool ended = false;
  for (std::unique_ptr<RunningTween>& tween : aBatch.tweens) {
    if (tween->startPass_ == pass || advance(*tween)) continue;
    conclude(*tween);
    tween.reset();
    ended = true;
  }
  if (ended) std::erase(aBatch.tweens, nullptr);
}

template <class Wait>
engine::Routine Juice::CoSteps(Batch& aBatch) {
  // One routine steps every tween of a rate, in the order they started.
  while (!aBatch.tweens.empty()) {
    co_await Wait{};
    stepAll(aBatch);
  }
  aBatch.stepping = false;
}

}  // namespace tween
