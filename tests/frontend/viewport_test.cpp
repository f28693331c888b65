#include "frontend/input/viewport.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

constexpr float kAspect = 9.0f / 16.0f;

TEST(Viewport, LetterboxKeepsNineBySixteenCentred) {
  struct Case {
    int w, h;
    Viewport expected;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}},     // exact
      {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}},  // tall: bars above and below
      {541, 960, {0, 0, 540, 960}},     // an odd pixel goes to the right-hand bar
      {0, 960, {0, 0, 0, 0}},           // minimised
  };
  for (const Case& c : cases) {
    const Viewport v = Viewport::letterbox(c.w, c.h, kAspect);
    EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
  }
  EXPECT_EQ(Viewport::letterbox(540, 1200, kAspect).bottom(1200), 120);
}

TEST(Viewport, FitFillsPortraitWindowsFromNineBySixteenToNineByTwentyOne) {
  struct Case {
    int w, h;
    Viewport expected;
    float screenHeight;  ///< of a 1080 wide engine screen
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}, 1920},      // 9:16
      {390, 844, {0, 0, 390, 844}, 2337.23f},  // 9:19.5: all of it
      {360, 840, {0, 0, 360, 840}, 2520},      // 9:21
      {300, 800, {0, 50, 300, 700}, 2520},     // taller still: bars above and below
      {1000, 960, {230, 0, 540, 960}, 1920},   // wider than 9:16: bars left and right
  };
  for (const Case& c : cases) {
    const Viewport v = Viewport::fit(c.w, c.h);
    EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
    EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    EXPECT_NEAR(screenFor(v, 1080).y, c.screenHeight, 0.01f) << c.w << "x" << c.h;
  }
}

TEST(Viewport, WindowPointsMapToScreenSpaceFromTheBottomLeft) {
  const Viewport v = Viewport::letterbox(1000, 960, kAspect);  // x from 230 to 770
  const engine::vec2 logical{1080, 1920};
  struct Case {
    engine::vec2 window;
    engine::vec2 screen;
  };
  const Case cases[] = {
      {{230, 960}, {0, 0}},        // bottom left of the game
      {{770, 0}, {1080, 1920}},    // top right
      {{500, 480}, {540, 960}},    // centre
      {{0, 480}, {0, 960}},        // in the left bar: clamped to the edge
      {{999, -50}, {1080, 1920}},  // outside the window while dragging
  };
  for (const Case& c : cases) {
    const engine::vec2 s = windowToScreen(c.window, v, logical);
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.window.x << "," << c.window.y;
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.window.x << "," << c.window.y;
  }
}

}  // namespace
}  // namespace frontend
