#pragma once

#include <deque>
#include <functional>

#include "engine/core/object.h"
#include "engine/math/math.h"
#include "tween/curves/easing_curve.h"

namespace engine {
class GameObject;
}

namespace progress {

/// Slides one interface panel (a dialog or a banner) between its rest position and its shown
/// position with the scene's tween scheduler, and shows or hides it on the way. A slide asked
/// for while another runs waits for it, so none is refused and every follow-up runs exactly once;
/// each slide aims at its end position rather than a fixed distance, so a sequence of requests
/// always ends where the last one says.
class PanelSlide {
 public:
  /// What the slide moves: the anchored position (the scheduler's `Tween`, stepped per frame) or
  /// the local position (its `MoveTo`, stepped with physics).
  enum class Moves { AnchoredPosition, LocalPosition };
  /// When a slide-out hides the panel: at once (a dialog takes no second press while it leaves)
  /// or once it is back at rest.
  enum class Hide { Now, AtRest };

  /// A panel shown `shownOffset` from wherever it rests.
  explicit PanelSlide(engine::vec2 shownOffset, Moves moves = Moves::AnchoredPosition)
      : shownOffset_(shownOffset), moves_(moves) {}

  /// This slide, bound to `panel` (its position now is its rest position) unless it already
  /// is; `owner` is the component the slides belong to: once it is gone, a finishing slide does
  /// nothing more. Scene data may put another panel in a field at any time, so callers pass the
  /// field's panel at each use.
  PanelSlide& of(engine::GameObject* panel, const engine::Object* owner);

  engine::GameObject* panel() const { return panel_.get(); }
  /// Activates the panel when its slide starts and slides it to its shown position; then `then`.
  void slideIn(float seconds, const tween::EasingCurve& curve, std::function<void()> then = {});
  /// Slides the panel to its rest position, hiding it as `hide` says; then `then`. Without a
  /// panel `then` runs at once.
  void slideOut(float seconds, const tween::EasingCurve& curve, Hide hide,
                std::function<void()> then = {});
  /// True while a slide runs or waits.
  bool busy() const { return moving_ || !queue_.empty(); }
  /// The rest position (x and y of whichever position the slide moves).
  engine::vec2 rest() const { return {rest_.x, rest_.y}; }
  engine::vec2 shownOffset() const { return shownOffset_; }

 private:
  struct Move {
    bool in = false;
    bool hideAtRest = false;
    float seconds = 0;
    tween::EasingCurve curve;
    std::function<void()> then;
  };
  void enqueue(Move move);
  void startNext();
  void begin(Move move);
  void finish();
  /// The end of a slide: the hide it asked for, then its follow-up.
  void complete(Move& move);
  engine::vec3 position() const;
  void jump(engine::vec3 to);

  engine::vec2 shownOffset_;
  Moves moves_;
  engine::Handle<engine::GameObject> panel_;
  engine::AnyHandle owner_;
  engine::vec3 rest_{0, 0, 0};
  std::deque<Move> queue_;
  Move current_;
  bool moving_ = false;
};

}  // namespace progress
