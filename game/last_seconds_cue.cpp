#include "game/last_seconds_cue.h"

#include <cmath>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/game_mgr.h"

namespace game {

void LastSecondsCue::start() {
  if (engine::GameObject* gm = app().find("GameManager"))
    gamemanagerscript = gm->getComponent<GameMgr>();
  if (const GameMgr* gm = gamemanagerscript.get()) {
    previous_ = gm->TimeRemaining();
    if (const engine::Text* label = gm->timeLabel.get()) normalColor_ = label->color;
  }
}

void LastSecondsCue::update() {
  const GameMgr* gm = gamemanagerscript.get();
  if (!gm) return;
  // Runs after GameMgr's own update (created after it), so the time is this frame's.
  const float now = gm->TimeRemaining();
  const bool running = !gm->istimeout;
  const bool last = running && now <= static_cast<float>(kSeconds);
  if (engine::Text* label = gm->timeLabel.get()) label->color = last ? warningColor : normalColor_;
  // A tick as the time reaches each of the whole seconds kSeconds .. 1 (the time-out has the
  // level's own buzzer): the whole second n with now <= n < previous, if any.
  const float reached = std::ceil(now);
  if (running && reached < previous_ && reached >= 1 && reached <= static_cast<float>(kSeconds))
    engine::playClipAtPoint(app(), tickSound, {0, 0, 0});
  previous_ = now;
}

}  // namespace game
