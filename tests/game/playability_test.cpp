// What a hand can do with the game scene's tuning, found by swiping through the pointer: at every
// shooting position a wide run of swipe times and a wide release region score, a person's
// scatter around the best swipe still scores most of the time, and a modelled newcomer gets
// through the first level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/game/human_games.h"
#include "tests/game/swipe_lab.h"

namespace {

using engine::vec2;
using testing_support::SwipeLab;

/// The longest run of scoring samples, by index.
struct HitRun {
  int start = 0;
  int length = 0;
  int middle() const { return start + (length - 1) / 2; }
};
HitRun widestRun(const std::vector<bool>& hits) {
  HitRun best;
  for (int i = 0, start = 0; i <= static_cast<int>(hits.size()); ++i) {
    if (i < static_cast<int>(hits.size()) && hits[static_cast<std::size_t>(i)]) continue;
    if (i - start > best.length) best = {start, i - start};
    start = i + 1;
  }
  return best;
}

constexpr int kFlickFrames = 9;     // 0.15 s: a quick flick
constexpr int kLongestFrames = 36;  // 0.6 s: a slow push
constexpr float kStepY = 24;
constexpr float kStepX = 8;

TEST(PlayabilityTest, EveryPositionScoresAWideRunOfSwipesAroundAWidePlaceToLetGo) {
  SwipeLab lab;
  std::mt19937 random(11);
  std::normal_distribution<float> scatterPx(0, 12);
  std::normal_distribution<float> scatterSeconds(0, 0.040f);
  for (int p = 0; p < lab.positions(); ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    lab.standAt(p);
    const vec2 ball = lab.ballOnScreen();
    // Straight up from the ball (the rig faces the hoop): the tallest run of scoring releases.
    std::vector<bool> column;
    for (float y = ball.y + kStepY; y < SwipeLab::kScreen.y; y += kStepY) {
      column.push_back(lab.shoot(p, kFlickFrames, {ball.x, y}));
    }
    const HitRun up = widestRun(column);
    ASSERT_GE(up.length, 2) << "no release straight at the hoop scores a flick";
    const float y = ball.y + kStepY * static_cast<float>(up.middle() + 1);

    // Across at that height: the region is at least 40 px wide.
    std::vector<bool> row;
    for (float x = ball.x - 80; x <= ball.x + 80; x += kStepX)
      row.push_back(lab.shoot(p, kFlickFrames, {x, y}));
    const HitRun across = widestRun(row);
    EXPECT_GE(static_cast<float>(across.length) * kStepX, 40.0f) << "at y " << y;
    const vec2 best{ball.x - 80 + kStepX * static_cast<float>(across.middle()), y};

    // Swipe times at the well-placed release: at least 150 ms of them score, flicks among them.
    std::vector<bool> times;
    for (int f = 1; f <= kLongestFrames; ++f) {
      times.push_back(lab.shoot(p, f, best));
      // The first run is enough to show the width: slower swipes only soften the throw.
      if (!times.back() && std::count(times.begin(), times.end(), true) > 0) break;
    }
    const HitRun run = widestRun(times);
    EXPECT_GE(run.length, 9) << "frames of 1/60 s";
    const int firstFrames = run.start + 1;
    EXPECT_LE(firstFrames, 15) << "a flick of 0.25 s or less scores";

    // A person's scatter around the best swipe scores at least 60 % of the time.
    const float bestSeconds = static_cast<float>(run.middle() + 1) / 60.0f;
    int scored = 0;
    constexpr int kSwipes = 40;
    for (int i = 0; i < kSwipes; ++i) {
      const float seconds = std::max(1.0f / 60.0f, bestSeconds + scatterSeconds(random));
      const int frames = std::max(1, static_cast<int>(std::lround(seconds * 60.0f)));
      scored += lab.shoot(p, frames, best + vec2(scatterPx(random), scatterPx(random)));
    }
    EXPECT_GE(scored, kSwipes * 6 / 10);
    std::printf(
        "position %d: release %.0f,%.0f; %.0f px across, %.0f px up; swipes %d-%d frames; "
        "scatter %d/%d\n",
        p, best.x, best.y, static_cast<float>(across.length) * kStepX,
        static_cast<float>(up.length) * kStepY, firstFrames, firstFrames + run.length - 1, scored,
        kSwipes);
  }
}

TEST(PlayabilityTest, TheModelledNewcomerPassesTheFirstLevelInItsFirstGameInFourOfFive) {
  // Each seeded game is a first game: a fresh record, the aim guide up until the first basket.
  // The full curve by skill and level is the playability_stats tool's.
  const sim::HumanSkill newcomer = *sim::humanSkillNamed("newcomer");
  int passed = 0;
  constexpr int kGames = 100;
  for (int seed = 1; seed <= kGames; ++seed) {
    passed += testing_support::playHumanGame(newcomer, static_cast<std::uint64_t>(seed), 1)
                  .levelsPassed >= 1;
  }
  EXPECT_GE(passed, kGames * 8 / 10);
}

}  // namespace
