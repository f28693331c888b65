#pragma once

#include <cstdint>

#include "engine/core/object.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_registry.h"

namespace tween {

/// One running tween as Juice keeps it: its registration, target and completion action, and the
/// steps of its operation. Juice runs every tween alike: before each step (the first one inside
/// the call) the target must be live and the tween's own ID still registered on it; at the
/// finish the operation's last write, then the completion action into the queue.
class RunningTween {
 public:
  /// When the tween takes its steps after the first.
  enum class Rate : std::uint8_t { PhysicsStep, EndOfFrame };

  explicit RunningTween(Rate aRate) : rate(aRate) {}
  virtual ~RunningTween() = default;
  RunningTween(const RunningTween&) = delete;
  RunningTween& operator=(const RunningTween&) = delete;

  /// One step on the live target: writes this step's value and returns true, or returns false,
  /// writing nothing, once the tween has reached its end.
  virtual bool step(engine::Object& aTarget) = 0;
  /// The finish's write on the live target, after the last step or a stop.
  virtual void end(engine::Object& aTarget) = 0;

  const Rate rate;
  /// False for a tween that runs whatever the registry says (an endless pulse).
  bool followsRegistry = true;

 private:
  friend class Juice;
  TweenRegistry::Id id_;
  engine::AnyHandle target_;
  Juice::Action callback_;
  std::uint64_t startPass_ = 0;  // the routine pass of its first step
};

/// A running tween on targets of type `Target`. `Steps`, the operation's own class, provides
/// `bool stepOn(Target&)` as for `step`, and `void endOn(Target&)` when its finish writes.
template <class Target, class Steps>
class TweenOn : public RunningTween {
 public:
  using RunningTween::RunningTween;

  bool step(engine::Object& aTarget) final {
    return static_cast<Steps&>(*this).stepOn(static_cast<Target&>(aTarget));
  }
  void end(engine::Object& aTarget) final {
    static_cast<Steps&>(*this).endOn(static_cast<Target&>(aTarget));
  }
  /// Most finishes write nothing.
  void endOn(Target& /*aTarget*/) {}
};

}  // namespace tween
