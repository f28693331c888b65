/*
 * Schedules the object's own destruction once, when the component starts.
 */
#include "game/destory_on_start.h"

#include "engine/core/game_object.h"

namespace game {

void DestoryOnStart::start() { gameObject().destroy(kLifetime); }

}  // namespace game
