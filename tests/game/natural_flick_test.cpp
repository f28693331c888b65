// A flick from the ball toward the hoop, made with nothing but the screen to go by, scores at
// every shooting position that play brings the shooter to: short or long, quick or less quick,
// a little off the line and on a bowed path. And one flick is one throw: wherever the view looks
// the same, the same flick throws the same ball.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/game/flick_court.h"

namespace {

using engine::vec2;
using testing_support::Flick;
using testing_support::FlickCourt;
using testing_support::ThrowSeen;

constexpr std::array kFractions{0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f};
constexpr std::array kSeconds{0.1f, 0.15f, 0.2f, 0.25f, 0.35f};
constexpr float kGridBow = 0.05f;

/// A shooting position as play reaches it, and the share of flicks it must take.
struct Spot {
  int position;
  int level;
  int percent;  ///< of the grid
};
// The first five levels draw positions 0-4; from level 6 on the two farther ones join.
constexpr std::array kSpots{Spot{0, 1, 80}, Spot{1, 1, 80}, Spot{2, 1, 80}, Spot{3, 1, 80},
                            Spot{4, 1, 80}, Spot{5, 6, 60}, Spot{6, 6, 60}};
constexpr int kPopulationPercent = 65;

std::string spotName(const Spot& s) {
  return "position " + std::to_string(s.position) + " at level " + std::to_string(s.level);
}

/// One flick thrown in a game of its own, played until the shooter stands at the spot.
ThrowSeen flickAt(const Spot& spot, const Flick& flick) {
  FlickCourt court;
  if (!court.reach(spot.position, spot.level)) {
    ADD_FAILURE() << "play never reached " << spotName(spot);
    return {};
  }
  return court.flick(flick);
}

TEST(NaturalFlickTest, OneFlickThrowsTheSameBallWhereverTheViewLooksTheSame) {
  // The first view of a game, before any basket, against the positions of the first level after
  // baskets have moved the shooter there (position 0 too, come back to).
  FlickCourt first;
  const vec2 ball = first.ballOnScreen();
  const vec2 hoop = first.hoopOnScreen();
  constexpr std::array kFlicks{Flick{0.3f, 0.15f}, Flick{0.6f, 0.1f}, Flick{0.8f, 0.25f},
                               Flick{1.0f, 0.2f}, Flick{1.1f, 0.35f}};
  std::vector<ThrowSeen> before;
  for (const Flick& f : kFlicks) {
    FlickCourt court;
    before.push_back(court.flick(f));
  }
  for (int p = 0; p < 5; ++p) {
    SCOPED_TRACE("position " + std::to_string(p));
    {
      FlickCourt court;
      ASSERT_TRUE(court.reach(p));
      ASSERT_LT(glm::length(court.ballOnScreen() - ball), 0.5f) << "the view looks the same";
      ASSERT_LT(glm::length(court.hoopOnScreen() - hoop), 0.5f) << "the view looks the same";
    }
    for (std::size_t i = 0; i < kFlicks.size(); ++i) {
      SCOPED_TRACE("flick " + std::to_string(i));
      const ThrowSeen after = flickAt({p, 1, 0}, kFlicks[i]);
      EXPECT_EQ(after.scored, before[i].scored);
      // Until it first touches something the ball flies the same path across the screen.
      const std::size_t n = std::min(after.track.size(), before[i].track.size());
      EXPECT_GT(n, 20u);
      for (std::size_t k = 0; k < n; ++k) {
        ASSERT_LT(glm::length(after.track[k] - before[i].track[k]), 1.0f) << "frame " << k;
      }
    }
  }
}

TEST(NaturalFlickTest, AGridOfFlicksTowardTheHoopScoresAtEveryPositionPlayReaches) {
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(spotName(spot));
    int scored = 0;
    std::string rows;
    for (float seconds : kSeconds) {
      for (float fraction : kFractions) {
        const bool in = flickAt(spot, {fraction, seconds, 0, kGridBow}).scored;
        scored += in;
        rows += in ? '#' : '.';
      }
      rows += ' ';
    }
    const int cells = static_cast<int>(kFractions.size() * kSeconds.size());
    EXPECT_GE(scored * 100, cells * spot.percent) << rows;
    std::printf("%s: %d/%d  %s\n", spotName(spot).c_str(), scored, cells, rows.c_str());
  }
}

TEST(NaturalFlickTest, APopulationOfPeoplesFlicksScoresAtEveryPositionPlayReaches) {
  // People let go anywhere from a short flick to a little past the hoop, quickly or slowly,
  // a few degrees off the line, on a path that bows to either side.
  constexpr int kPeople = 120;
  std::mt19937 random(25);
  std::uniform_real_distribution<float> fraction(0.3f, 1.1f);
  std::uniform_real_distribution<float> seconds(0.08f, 0.35f);
  std::normal_distribution<float> turn(0, 3);
  std::uniform_real_distribution<float> bow(-0.15f, 0.15f);
  for (const Spot& spot : kSpots) {
    SCOPED_TRACE(spotName(spot));
    int scored = 0;
    for (int i = 0; i < kPeople; ++i) {
      const Flick f{fraction(random), seconds(random), turn(random), bow(random)};
      scored += flickAt(spot, f).scored;
    }
    EXPECT_GE(scored * 100, kPeople * kPopulationPercent);
    std::printf("%s: %d/%d people\n", spotName(spot).c_str(), scored, kPeople);
  }
}

}  // namespace
