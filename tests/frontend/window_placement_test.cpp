#include "frontend/desktop/window_placement.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

struct PlacementCase {
  const char* name;
  ScreenRect usable;
  int titleBar;
  ScreenRect expected;
};

// The game's 540x960 window on common screens, with a top panel or a dock taking part of it.
const PlacementCase kCases[] = {
    {"laptop with a top panel", {0, 27, 1366, 741}, 30, {483, 57, 399, 711}},
    {"full HD with a bottom dock", {0, 0, 1920, 1040}, 30, {690, 55, 540, 960}},
    {"second monitor to the right", {1920, 0, 1280, 1024}, 0, {2290, 32, 540, 960}},
    {"portrait tablet", {0, 0, 800, 1280}, 24, {130, 172, 540, 960}},
};

TEST(WindowPlacementTest, FitsTheUsableAreaAtTheGamesAspect) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const ScreenRect r = placeWindow(540, 960, c.usable, c.titleBar);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
    // Title bar and window lie wholly inside the usable area.
    EXPECT_GE(r.y - c.titleBar, c.usable.y);
    EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
    EXPECT_GE(r.x, c.usable.x);
    EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width);
    EXPECT_NEAR(static_cast<double>(r.width) / r.height, 540.0 / 960.0, 0.003);
  }
}

}  // namespace
}  // namespace frontend
