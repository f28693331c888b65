/*
 * Watches the label's write count and, when it changes, restarts an age that drives the label's
 * scale along a fixed curve.
 */
#include "game/score_pop.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

namespace {
constexpr float kFrom = 0.55f;
constexpr float kPeak = 1.35f;
constexpr float kRise = 0.08f;
}  // namespace

float ScorePop::scaleAt(float t) {
  if (t >= kSeconds) return 1;
  if (t < kRise) {
    const float u = std::max(0.0f, t) / kRise;
    // Fast at first, then slowing: at t = 0.04, u is 0.5 and the scale is 0.55 + 0.8 * 0.75 =
    // 1.15.
    return kFrom + (kPeak - kFrom) * (1 - (1 - u) * (1 - u));
  }
  const float u = 1 - (t - kRise) / (kSeconds - kRise);
  return 1 + (kPeak - 1) * u * u;
}

void ScorePop::start() {
  if (const auto* text = gameObject().getComponent<engine::Text>()) seen_ = text->writes();
}

void ScorePop::update() {
  const auto* text = gameObject().getComponent<engine::Text>();
  if (!text) return;
  if (text->writes() != seen_) {
    seen_ = text->writes();
    // Clearing the label counts as seen but starts no pop.
    if (!text->text().empty()) age_ = 0;
  }
  // The step that carries the age past kSeconds still sets the scale, to exactly 1; later frames
  // stop here.
  if (age_ >= kSeconds) return;
  age_ += app().time().unscaledDeltaTime();
  const float s = scaleAt(age_);
  transform().setLocalScale({s, s, 1});
}

}  // namespace game
