// Pass rates of the modelled person by skill and level, over seeded games: the game's
// difficulty curve. A tool run, not a test: `playability_stats [GAMES] [LEVELS]`.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/game/human_games.h"

// Plays the same seeds, 1 to GAMES, for each of three skills and prints one table row per skill,
// with pass rates by level and two shooting percentages. Arguments that are not positive numbers
// end in the usage line and exit code 2, since atoi turns plain text into 0.
int main(int argc, char** argv) {
  const int games = argc > 1 ? std::atoi(argv[1]) : 100;
  const int levels = argc > 2 ? std::atoi(argv[2]) : 8;
  if (games <= 0 || levels <= 0) {
    std::fprintf(stderr, "usage: playability_stats [GAMES] [LEVELS]\n");
    return 2;
  }
  std::printf("share of %d seeded games that pass each level (540x960 window)\n", games);
  std::printf("%-10s", "skill");
  for (int l = 1; l <= levels; ++l) std::printf("  L%-4d", l);
  std::printf("  baskets/shots  first ten\n");
  for (const char* name : {"newcomer", "casual", "practised"}) {
    const sim::HumanSkill skill = *sim::humanSkillNamed(name);
    std::vector<int> passed(static_cast<std::size_t>(levels) + 1, 0);
    long shots = 0;
    long baskets = 0;
    long firstTen = 0;
    for (int seed = 1; seed <= games; ++seed) {
      const auto game =
          testing_support::playHumanGame(skill, static_cast<std::uint64_t>(seed), levels);
      // A game that passed three levels counts for L1, L2 and L3, so the shares never rise along a
      // row. Slot 0 stays unused.
      for (int l = 1; l <= game.levelsPassed; ++l) ++passed[static_cast<std::size_t>(l)];
      shots += game.shots;
      baskets += game.baskets;
      firstTen += game.basketsInFirstTen;
    }
    std::printf("%-10s", name);
    for (int l = 1; l <= levels; ++l) {
      std::printf("  %3d%% ", 100 * passed[static_cast<std::size_t>(l)] / games);
    }
    // An average of 7 baskets in the first ten shots prints as 70%.
    std::printf("  %.0f%%            %.0f%%\n",
                shots ? 100.0 * static_cast<double>(baskets) / static_cast<double>(shots) : 0.0,
                10.0 * static_cast<double>(firstTen) / games);
    std::fflush(stdout);
  }
}
