/*
 * Plays one whole game in fixed 1/60 s steps with a modelled person at the pointer and reduces it
 * to a few counts. In each step the person acts first and the game then advances, so input is
 * handled in the frame it is made. The person's own tallies are read once the loop has ended.
 */
#include "tests/game/human_games.h"

#include <algorithm>

#include "app/bootstrap.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "game/game_mgr.h"

namespace testing_support {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A level lasts under a minute with its bonus shot; a game that has not ended by then is stuck.
constexpr int kFramesPerLevel = 90 * 60;
}  // namespace

HumanGame playHumanGame(const sim::HumanSkill& skill, std::uint64_t seed, int levelCap) {
  hoops::LaunchOptions options;
  options.seed = seed;
  options.screen = {540, 960};
  hoops::Game game(options);
  game.open("game");
  sim::HumanPlayer person(game.app(), skill, seed);
  HumanGame out;
  const game::GameMgr* gm = nullptr;
  // One level's frames are spare: a cap of 2 allows 3 * 5400 = 16200 frames.
  for (int frame = 0; frame < kFramesPerLevel * (levelCap + 1); ++frame) {
    person.beforeFrame();
    game.frame(kFrame);
    if (!gm) {
      if (engine::GameObject* o = game.app().find("GameManager"))
        gm = o->getComponent<game::GameMgr>();
      continue;
    }
    out.levelsPassed = gm->currentlevel;
    if (person.stopped() || out.levelsPassed >= levelCap) break;
  }
  out.shots = person.shotsThrown();
  out.baskets = person.baskets();
  const auto& seen = person.outcomes();
  // The bound keeps the range valid for short games: with 4 outcomes seen, only those 4 are
  // counted.
  out.basketsInFirstTen = static_cast<int>(
      std::count(seen.begin(), seen.begin() + std::min<long>(10, std::ssize(seen)), true));
  return out;
}

}  // namespace testing_support
