/*
 * Runs the slides of one panel strictly in turn. `enqueue` stores a request, `startNext` takes it
 * up when nothing moves, and `begin` either starts a tween or settles the move on the spot. A
 * tween ends in `finish`, which completes the move and starts the next. `of` has to bind the panel
 * first, since it measures the rest position that the targets are built on.
 */
#include "progress/panel_slide.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/events/log.h"
#include "engine/ui/rect_transform.h"
#include "tween/juice/juice.h"
#include "tween/juice/tween_registry.h"

namespace progress {

PanelSlide& PanelSlide::of(engine::GameObject* panel, const engine::Object* owner) {
  // Measuring again while the panel is shown would shift its rest: with rest 0 and offset 800, the
  // next slide-in would aim at 1600.
  if (panel_.get() == panel) return *this;
  panel_ = engine::Handle<engine::GameObject>(panel);
  owner_ = engine::AnyHandle(owner);
  if (panel_) rest_ = position();
  return *this;
}

void PanelSlide::slideIn(float seconds, const tween::EasingCurve& curve,
                         std::function<void()> then) {
  enqueue({true, false, seconds, curve, std::move(then)});
}

void PanelSlide::slideOut(float seconds, const tween::EasingCurve& curve, Hide hide,
                          std::function<void()> then) {
  // Hidden now even when the slide itself has to wait for the one before it.
  if (hide == Hide::Now) {
    if (engine::GameObject* panel = panel_.get()) panel->setActive(false);
  }
  enqueue({false, hide == Hide::AtRest, seconds, curve, std::move(then)});
}

void PanelSlide::enqueue(Move move) {
  queue_.push_back(std::move(move));
  startNext();
}

void PanelSlide::startNext() {
  // A move settled without a tween leaves `moving_` false and gets no callback, so the loop must
  // take up the next one itself.
  while (!moving_ && !queue_.empty()) {
    Move move = std::move(queue_.front());
    // Removed before it begins, because its follow-up may request another slide and re-enter this
    // method.
    queue_.pop_front();
    begin(std::move(move));
  }
}

engine::vec3 PanelSlide::position() const {
  engine::GameObject* panel = panel_.get();
  if (moves_ == Moves::LocalPosition) return panel->transform().localPosition();
  const engine::RectTransform* rect = panel->rectTransform();
  const engine::vec2 at = rect ? rect->anchoredPosition() : engine::vec2(0, 0);
  return {at.x, at.y, 0};
}

void PanelSlide::jump(engine::vec3 to) {
  engine::GameObject* panel = panel_.get();
  if (moves_ == Moves::LocalPosition) {
    panel->transform().setLocalPosition(to);
  } else if (engine::RectTransform* rect = panel->rectTransform()) {
    rect->setAnchoredPosition({to.x, to.y});
  }
}

void PanelSlide::begin(Move move) {
  engine::GameObject* panel = panel_.get();
  engine::RectTransform* rect = panel ? panel->rectTransform() : nullptr;
  const bool anchored = moves_ == Moves::AnchoredPosition;
  if (!panel || (anchored && !rect)) {
    complete(move);
    return;
  }
  if (move.in) panel->setActive(true);
  // With rest x = -800 and offset 800, sliding in aims at 0 and sliding out at -800.
  const engine::vec3 target = move.in ? rest_ + engine::vec3(shownOffset_, 0) : rest_;
  engine::Transform& moved = anchored ? *rect : panel->transform();
  tween::Juice* juice = tween::Juice::Instance.get();
  // A tween already registered for this transform blocks a new one; the jump below still reaches
  // the target and runs the follow-up.
  const bool taken =
      juice && juice->ObjectRegistered(
                   engine::AnyHandle(&moved),
                   tween::TweenRegistry::idFor(anchored ? "Tween" : "MoveTo", moved.instanceId()));
  if (!juice || !juice->isLive() || taken) {
    engine::log::warning("'" + panel->name() +
                         "' moves without sliding: no free tween scheduler for it");
    jump(target);
    complete(move);
    return;
  }
  moving_ = true;
  current_ = std::move(move);
  // `owner` is tested before `this` is touched, since the slide may be gone along with its owner.
  auto done = [this, owner = owner_] {
    if (owner) finish();
  };
  if (anchored) {
    // The distance is measured from where the panel is, so a slide that follows an interrupted
    // one still ends on its end position.
    const engine::vec2 from = rect->anchoredPosition();
    juice->Tween(rect, current_.seconds, engine::vec2(target) - from, current_.curve, done);
  } else {
    juice->MoveTo(&panel->transform(), current_.seconds, target, true, current_.curve, done);
  }
}

void PanelSlide::finish() {
  // State is cleared before the follow-up runs, so a slide requested there can start at once;
  // slides already waiting go first.
  moving_ = false;
  Move move = std::move(current_);
  current_ = {};
  complete(move);
  startNext();
}

void PanelSlide::complete(Move& move) {
  if (move.hideAtRest) {
    if (engine::GameObject* panel = panel_.get()) panel->setActive(false);
  }
  if (move.then) move.then();
}

}  // namespace progress
