/*
 * Plays from onEnable, not start, so enabling it again repeats the clip.
 */
#include "game/level_up_sound.h"

namespace game {

void LevelUpSound::onEnable() { engine::playClipAtPoint(app(), levelupSound, {0, 0, 0}); }

}  // namespace game
