#include "game/ball_touches.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace game {

namespace {
// Older touches cannot matter to a shot in flight; dropping them keeps the list short.
constexpr double kForgetAfter = 10;
}  // namespace

void BallTouches::note(engine::GameObject& ball, double now) {
  std::erase_if(touches_, [&](const Touch& t) {
    return !t.ball || t.ball.get() == &ball || now - t.time > kForgetAfter;
  });
  touches_.push_back({engine::Handle<engine::GameObject>(&ball), now});
}

bool BallTouches::within(const engine::GameObject& ball, double now, double seconds) const {
  return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.ball.get() == &ball && now - t.time <= seconds;
  });
}

}  // namespace game
