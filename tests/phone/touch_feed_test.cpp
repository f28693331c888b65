/*
 * Feeds lists of raw phone touches through the touch feed into an engine input and checks what the
 * pointer shows frame by frame. The helper hands over a whole list before it samples the first
 * frame, so the cases cover how the feed spreads queued touches over frames as well as how it
 * picks one finger and turns coordinates. Expected lines hold a kind and a whole-pixel position.
 */
#include "phone/touch_feed.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace {

using phone::TouchFeed;

struct Touch {
  int action;
  int id;
  float x;
  float y;
};

// What the engine's pointer did frame by frame: "press x,y", "move x,y", "release x,y".
std::vector<std::string> framesOf(const std::vector<Touch>& touches, int frames) {
  engine::Input input;
  // The surface is 960 high and touches count y from the top, the pointer from the bottom: a touch
  // at y 900 reads as 960 - 900 = 60.
  TouchFeed feed(input, 960);
  for (const Touch& t : touches) feed.touch(t.action, t.id, t.x, t.y);
  std::vector<std::string> out;
  for (int i = 0; i < frames; ++i) {
    input.sample();
    const engine::vec2 p = input.pointerPosition();
    const std::string at =
        std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    if (input.pointerPressed()) out.push_back("press " + at);
    if (input.pointerReleased()) out.push_back("release " + at);
    // A frame without press, release or hold adds no line, so the result can be shorter than
    // `frames`.
    if (!input.pointerPressed() && !input.pointerReleased() && input.pointerHeld())
      out.push_back("held " + at);
  }
  return out;
}

struct FeedCase {
  std::string name;
  std::vector<Touch> touches;
  std::vector<std::string> frames;
};

// GoogleTest finds this by its name and prints the case name in failures instead of raw bytes.
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class TouchFeedTest : public testing::TestWithParam<FeedCase> {};

TEST_P(TouchFeedTest, TheFirstFingerIsThePointerFromTheBottomLeft) {
  const FeedCase& c = GetParam();
  // Four frames are one more than the longest expected list, so a stray event after the release
  // would show.
  EXPECT_EQ(framesOf(c.touches, 4), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, TouchFeedTest,
    testing::Values(
        // A flick inside one frame still gives the press and the release frames of their own.
        FeedCase{"Flick",
                 {{TouchFeed::Down, 0, 100, 900},
                  {TouchFeed::Move, 0, 110, 800},
                  {TouchFeed::Up, 0, 120, 700}},
                 {"press 100,60", "held 110,160", "release 120,260"}},
        FeedCase{"SecondFingerIgnored",
                 {{TouchFeed::Down, 0, 100, 900},
                  {TouchFeed::PointerDown, 1, 500, 100},
                  {TouchFeed::Move, 1, 400, 100},
                  {TouchFeed::PointerUp, 1, 400, 100},
                  {TouchFeed::Up, 0, 100, 890}},
                 {"press 100,60", "release 100,70"}},
        FeedCase{"SecondFingerBecomesNothingAfterTheFirstLifts",
                 {{TouchFeed::Down, 0, 100, 900},
                  {TouchFeed::PointerDown, 1, 500, 100},
                  {TouchFeed::PointerUp, 0, 100, 900},
                  {TouchFeed::Move, 1, 400, 100},
                  {TouchFeed::Up, 1, 400, 100}},
                 {"press 100,60", "release 100,60"}},
        FeedCase{"CancelReleasesWhereTheFingerWas",
                 {{TouchFeed::Down, 2, 10, 950},
                  {TouchFeed::Move, 2, 20, 940},
                  {TouchFeed::Cancel, 2, 0, 0}},
                 {"press 10,10", "held 20,20", "release 20,20"}},
        FeedCase{"UnknownActionDropped", {{7, 0, 100, 100}, {TouchFeed::Move, 0, 100, 100}}, {}}),
    [](const testing::TestParamInfo<FeedCase>& param) { return param.param.name; });

TEST(TouchFeed, APositionThatIsNotANumberIsDropped) {
  // One bad coordinate is enough to drop the touch, though y is valid here.
  EXPECT_EQ(framesOf({{TouchFeed::Down, 0, std::numeric_limits<float>::quiet_NaN(), 5}}, 2),
            std::vector<std::string>{});
}

}  // namespace
