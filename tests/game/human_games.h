#pragma once

#include <cstdint>

#include "app/sim/human_player.h"

namespace testing_support {

/// What one game of the modelled person came to.
struct HumanGame {
  int levelsPassed = 0;  ///< levels whose target was reached before the game ended
  int shots = 0;
  int baskets = 0;
  int basketsInFirstTen = 0;  ///< of the first ten throws the person saw
};

/// Plays the game scene in a 540x960 window with a modelled person of `skill`, the game and the
/// person seeded by `seed`, until the game is over or `levelCap` levels are passed.
HumanGame playHumanGame(const sim::HumanSkill& skill, std::uint64_t seed, int levelCap);

}  // namespace testing_support
