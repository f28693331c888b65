#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/routine/routine.h"
#include "tween/curves/curves.h"
#include "tween/curves/easing_curve.h"
#include "tween/juice/tween_curve.h"
#include "tween/juice/tween_registry.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class Image;
class LayoutElement;
class Material;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace tween {

class RunningTween;

/// The scene's tween scheduler: animates properties of other objects over time. Every tween is
/// stepped by a routine of this component, so all of them end, without their completion actions,
/// when it is destroyed or deactivated; its registry and completion queue go with them, so a
/// reactivated scheduler starts afresh. Reached through `Instance`.
///
/// Common to the operations: an inactive scheduler, or a target that is null or destroyed,
/// refuses the call (with a log line); a second tween of the same operation on an object that
/// still has one running is refused silently; a completion action runs at most once, in a later
/// per-frame update of this component (never inside the call), and not at all when the tween was
/// refused or its target destroyed.
class Juice : public engine::Component {
 public:
  using Curves = tween::Curves;
  /// A completion action; empty means none.
  using Action = std::function<void()>;
  /// A curve argument; std::nullopt (or {}) means "no curve": the operation eases linearly.
  using OptionalCurve = std::optional<EasingCurve>;

  enum class MaterialPropertyType { Color = 0, Float = 1 };

  /// The Juice component created most recently (null before the first; a handle, so a scheduler
  /// that has gone reads as null rather than dangling).
  static inline engine::Handle<Juice> Instance;

  /// Completion queue, run in order by the per-frame update.
  std::vector<Action> mCallbacks;
  /// When set, Delay logs a warning when it drops an action because its caller was destroyed.
  bool debug = false;
  /// The running tweens by target.
  TweenRegistry mJuiceObjects;

  // Out of line: the running tweens are complete only there.
  Juice();
  ~Juice() override;
  void awake() override;
  void update() override;
  void onDisable() override;

  // Registry and timing services shared by the operations.

  /// Registers a tween of operation `aOperation` on `aObject`; returns its registration ID, or ""
  /// when refused (scheduler inactive, object absent or destroyed, or the same ID already
  /// registered on it).
  std::string RegisterObject(const engine::AnyHandle& aObject, std::string_view aOperation);
  /// Queues `aCallback` (when `aObject` is live and the scheduler active) and ends the
  /// registration `aJuiceID`, or every registration of the object when the ID is empty or not
  /// held. True only when exactly the named ID was removed.
  bool DeregisterObject(const engine::AnyHandle& aObject, std::string_view aJuiceID = "",
                        Action aCallback = {});
  /// True when `aObject` is live and holds `aJuiceID` (any registration when it is empty).
  bool ObjectRegistered(const engine::AnyHandle& aObject, std::string_view aJuiceID = "") const;
  /// Runs `aCallback` after `aTime` seconds of game time, unless `aCaller` was given alive and has
  /// been destroyed by then.
  void Delay(float aTime, Action aCallback, const engine::Object* aCaller = nullptr);
  /// Runs `aCallback` at the end of the current frame, unless `aCaller` was given alive and has
  /// been destroyed by then.
  void NextFrame(Action aCallback, const engine::Object* aCaller = nullptr);

  // Interface tweens. Durations in seconds of game time.

  /// Slides `aRect`'s anchored position by `aDistance` from where it is now; stops once within
  /// 0.5 units of the end (no final write). A null curve eases linearly.
  void Tween(engine::RectTransform* aRect, float aTime, engine::vec2 aDistance,
             OptionalCurve aCurve, Action aCallback = {});
  /// Resizes `aRect` to `aSize` per axis, keeping its anchors; a component of -1 or less leaves
  /// that axis alone.
  void Stretch(engine::RectTransform* aRect, float aTime, engine::vec2 aSize, OptionalCurve aCurve,
               Action aCallback = {});
  /// Turns `aRect` by the Euler angles `aRotationAmount` (degrees) in its own frame.
  /// `aDirection` has no effect.
  void RotateRect(engine::RectTransform* aRect, float aTime, engine::vec3 aRotationAmount,
                  int aDirection, OptionalCurve aCurve, Action aCallback = {});
  /// Moves `aSlider` to `aTargetValue`; stops once within 0.01.
  void MoveSlider(engine::Slider* aSlider, float aTime, float aTargetValue, OptionalCurve aCurve,
                  Action aCallback = {});
  /// Blends `aImage`'s colour to `aTarget` and ends on it exactly. Time 0 sets it at once.
  /// With `aScaledTime` clear the tween runs on unscaled time.
  void LerpImageColor(engine::Image* aImage, float aTime, engine::vec4 aTarget,
                      bool aScaledTime = true, OptionalCurve aCurve = std::nullopt,
                      Action aCallback = {});
  /// Moves `aImage`'s fill amount to `aTargetValue`, starting at the end of this frame; stops once
  /// within 0.01.
  void FillImage(engine::Image* aImage, float aTime, float aTargetValue, OptionalCurve aCurve,
                 Action aCallback = {});
  /// Fades `aGroup`'s opacity linearly to `aTarget` (clamped to [0, 1]) and ends on it. Time 0
  /// sets `aTarget` at once, unclamped.
  void FadeGroup(engine::CanvasGroup* aGroup, float aTime, float aTarget, bool aScaledTime = true,
                 Action aCallback = {});
  /// Pulses `aGroup`'s opacity between `aLowAlpha` and `aHighAlpha` with period `aRepeatTime`,
  /// starting low going up (`aUp`) or high going down, for `aTime` seconds (0: without end).
  void PulseGroup(engine::CanvasGroup* aGroup, float aRepeatTime, float aLowAlpha, float aHighAlpha,
                  bool aUp = true, float aTime = 0);
  /// Moves `aElement`'s minimum height to `aSize`; stops once within 0.5.
  void ResizeLayoutElement(engine::LayoutElement* aElement, float aSize, float aTime,
                           OptionalCurve aCurve = std::nullopt, Action aCallback = {});
  /// Types `aText` into `aTextElement` (or erases it when `aReverse`), counting UTF-16 units.
  /// Time 0 shows the end state at once.
  void Typewriter(engine::Text* aTextElement, std::string aText, float aTime, bool aReverse = false,
                  OptionalCurve aCurve = std::nullopt, Action aCallback = {});
  /// Blinks `aGroup` `aNumPulses` times: lit `aTimeLitUp` s, dark `aTimeBetweenPulses` s. Its
  /// action runs directly after the last pulse (inside the call for 0 pulses), and the group's
  /// registrations, all of them, are released then.
  void Blink(engine::CanvasGroup* aGroup, int aNumPulses, float aTimeBetweenPulses,
             float aTimeLitUp, Action aCallback = {});
  /// Moves `aSource`'s volume to `aVolume`.
  void FadeVolume(engine::AudioSource* aSource, float aTime, float aVolume,
                  OptionalCurve aCurve = std::nullopt, Action aCallback = {});

  // Transform tweens; these step with the physics rate.

  /// Moves `aTransform` to the absolute position `aPos` (local or world) and arrives exactly.
  /// Time 0 moves it at once. A null curve eases linearly.
  void MoveTo(engine::Transform* aTransform, float aTime, engine::vec3 aPos, bool aLocalPos = false,
              OptionalCurve aCurve = std::nullopt, Action aCallback = {});
  /// Like MoveTo, but motion from elsewhere (physics, other code) during the tween is added to
  /// both its start and its end. No physical force is applied.
  void ApplyForce(engine::Transform* aTransform, float aTime, engine::vec3 aPos,
                  bool aLocalPos = false, OptionalCurve aCurve = std::nullopt,
                  Action aCallback = {});
  /// Adds `aScale` to `aTransform`'s local scale over the time.
  void Scale(engine::Transform* aTransform, engine::vec3 aScale, float aTime,
             OptionalCurve aCurve = std::nullopt, Action aCallback = {});
  /// Turns `aTransform` about `aAxis` by `aSpeed` degrees per physics step, scaled by the curve.
  /// With `aScaledTime` clear the curve runs on unscaled time.
  void Spin(engine::Transform* aTransform, float aTime, float aSpeed, engine::vec3 aAxis,
            OptionalCurve aCurve, bool aScaledTime = true, Action aCallback = {});
  /// Turns `aTransform` by the Euler angles `aRotationAmount` (degrees) in its own frame.
  /// `aDirection` has no effect.
  void Rotate(engine::Transform* aTransform, float aTime, engine::vec3 aRotationAmount,
              int aDirection, OptionalCurve aCurve, Action aCallback = {});

  // Sprite, text and material tweens.

  /// Fades `aSprite`'s opacity like FadeGroup; red, green and blue stay. Ends on `aTarget`.
  void FadeSprite(engine::SpriteRenderer* aSprite, float aTime, float aTarget,
                  bool aScaledTime = true, Action aCallback = {});
  /// Blends `aSprite`'s colour like LerpImageColor.
  void LerpSpriteColor(engine::SpriteRenderer* aSprite, float aTime, engine::vec4 aTarget,
                       bool aScaledTime = true, OptionalCurve aCurve = std::nullopt,
                       Action aCallback = {});
  /// Counts `aText` from `aStartingNumber` by `aModifierNumber` (0: does nothing), starting at the
  /// end of this frame; `aScale`, when given, shrinks the label by its value.
  void NumberCounter(engine::Text* aText, int aStartingNumber, int aModifierNumber, float aTime,
                     OptionalCurve aScale = std::nullopt, bool aScaledTime = true,
                     Action aCallback = {});
  /// Blends the material property `aPropertyName` (a colour or a float) to its target. With
  /// `aAllowMultiple` set the call is refused while the material has any tween at all.
  void LerpMaterialProptery(engine::Material* aMaterial, float aTime,
                            MaterialPropertyType aPropertyType, std::string aPropertyName,
                            engine::vec4 aTargetColor = engine::vec4(0), float aTargetFloat = 0,
                            bool aScaledTime = true, OptionalCurve aCurve = std::nullopt,
                            Action aCallback = {}, bool aAllowMultiple = false);

 private:
  /// The running tweens of one rate, in the order they started, and whether the routine that
  /// steps them runs.
  struct Batch {
    std::vector<std::unique_ptr<RunningTween>> tweens;
    bool stepping = false;
  };

  /// The refusal rule of every operation, in its first half: false (after a log line) when this
  /// scheduler is inactive or `aTarget` is null or destroyed.
  bool accepts(const engine::Object* aTarget, std::string_view aOperation) const;
  /// The whole refusal rule: registers a tween of `aOperation` on `aTarget` when accepted;
  /// empty when refused, silently when the object already holds that tween.
  TweenRegistry::Id admit(const engine::Object* aTarget, std::string_view aOperation);
  /// Starts a tween of `aOperation` on `aTarget` unless refused: `aMake()` captures the start
  /// state into the operation's RunningTween, whose first step runs at once.
  template <class Make>
  void startTween(const engine::Object* aTarget, std::string_view aOperation, Action aCallback,
                  Make&& aMake) {
    if (const TweenRegistry::Id id = admit(aTarget, aOperation)) {
      run(id, *aTarget, std::move(aCallback), aMake());
    }
  }
  /// The zero-time shortcut: when `aTime` <= 0, `aWrite` sets the final value at once (unless
  /// the call is refused) and the action is queued; nothing registers. True when it applied.
  template <class Write>
  bool shortcut(const engine::Object* aTarget, std::string_view aOperation, float aTime,
                Action& aCallback, Write&& aWrite) {
    if (!(aTime <= 0)) return false;
    if (accepts(aTarget, aOperation)) {
      aWrite();
      queue(std::move(aCallback));
    }
    return true;
  }
  /// Takes the first step of a registered tween and keeps it stepping at its rate.
  void run(TweenRegistry::Id aID, const engine::Object& aTarget, Action aCallback,
           std::unique_ptr<RunningTween> aTween);
  /// One step of `aTween`; false once it is over (target gone, its ID released, or at its end).
  bool advance(RunningTween& aTween);
  /// The finish: the operation's last write and DeregisterObject with the tween's own ID, which
  /// queues its action; nothing when the target is gone.
  void conclude(RunningTween& aTween);
  /// One step of every tween of `aBatch` but those that began in this very pass.
  void stepAll(Batch& aBatch);
  /// The routine of a batch: steps it after every wait of kind `Wait` until it is empty.
  template <class Wait>
  engine::Routine CoSteps(Batch& aBatch);

  /// The curve a tween eases by: the one given, else Linear.
  static TweenCurve curveOr(const OptionalCurve& aCurve) {
    return TweenCurve(aCurve ? *aCurve : Curves::Linear());
  }
  /// False (after a log line) when this scheduler cannot run anything: inactive or destroyed.
  bool running(std::string_view aOperation) const;
  /// Appends a completion action to the queue (the zero-time shortcuts).
  void queue(Action aCallback) { mCallbacks.push_back(std::move(aCallback)); }

  void BlinkGroup(engine::Handle<engine::CanvasGroup> aGroup, int aNumPulses,
                  float aTimeBetweenPulses, float aTimeLitUp, Action aCallback);

  engine::Routine CoDelay(float aTime, Action aCallback, engine::AnyHandle aCaller,
                          std::string aCallerName);
  engine::Routine CoNextFrame(Action aCallback, engine::AnyHandle aCaller);

  Batch physicsSteps_;  // stepped after each physics step
  Batch frameSteps_;    // stepped at the end of each frame
  /// The queue while it runs; kept as a member so its storage is reused frame after frame.
  std::vector<Action> runningQueue_;
};

}  // namespace tween
