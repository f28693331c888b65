// The engine's one pointer path: whatever feeds it, events come out frame by frame so that the
// game, looking once per frame, sees every press, swipe and release.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::vec2;

/// One source event; `frame` is the frame before which it arrives.
struct Fed {
  int frame;
  char kind;  ///< 'p' press, 'm' move, 'r' release, 'b' back
  vec2 at;
};

struct InputCase {
  const char* name;
  std::vector<Fed> fed;
  std::vector<std::string> frames;  ///< what each frame saw
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

std::string seen(const engine::Input& input) {
  const vec2 p = input.pointerPosition();
  std::string s =
      std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  if (input.pointerPressed()) s += " pressed";
  if (input.pointerReleased()) s += " released";
  if (input.pointerHeld()) s += " held";
  if (input.backPressed()) s += " back";
  return s;
}

class InputRule : public testing::TestWithParam<InputCase> {};

TEST_P(InputRule, EachFrameSeesItsShareOfTheEvents) {
  const InputCase& c = GetParam();
  engine::Input input;
  std::vector<std::string> out;
  for (int frame = 0; frame < static_cast<int>(c.frames.size()); ++frame) {
    for (const Fed& f : c.fed) {
      if (f.frame != frame) continue;
      if (f.kind == 'p') input.press(f.at);
      if (f.kind == 'm') input.move(f.at);
      if (f.kind == 'r') input.release(f.at);
      if (f.kind == 'b') input.back();
    }
    input.sample();
    out.push_back(seen(input));
  }
  EXPECT_EQ(out, c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, InputRule,
    testing::Values(
        // A flick inside one frame: the press alone, the movement, then the release.
        InputCase{"FlickInOneFrame",
                  {{0, 'p', {10, 10}}, {0, 'm', {10, 40}}, {0, 'm', {10, 80}}, {0, 'r', {10, 90}}},
                  {"10,10 pressed held", "10,80 held", "10,90 released", "10,90"}},
        // A tap: press and release in one frame still give two frames.
        InputCase{
            "Tap", {{0, 'p', {5, 5}}, {0, 'r', {5, 5}}}, {"5,5 pressed held", "5,5 released"}},
        // After the swipe has begun, later movements share the frame with the release.
        InputCase{"SlowDragNotHeldBack",
                  {{0, 'p', {0, 0}}, {1, 'm', {0, 10}}, {2, 'm', {0, 20}}, {2, 'r', {0, 30}}},
                  {"0,0 pressed held", "0,10 held", "0,30 released"}},
        // The first movement after a press never shares its frame with the release.
        InputCase{"FirstMoveBeforeRelease",
                  {{0, 'p', {0, 0}}, {2, 'm', {0, 10}}, {2, 'r', {0, 30}}},
                  {"0,0 pressed held", "0,0 held", "0,10 held", "0,30 released"}},
        // Two taps fed at once come out one after the other.
        InputCase{"TwoTaps",
                  {{0, 'p', {1, 1}}, {0, 'r', {1, 1}}, {0, 'p', {2, 2}}, {0, 'r', {2, 2}}},
                  {"1,1 pressed held", "1,1 released", "2,2 pressed held", "2,2 released"}},
        // The back key counts at once, even while a press holds the pointer's events back.
        InputCase{"BackDuringAFlick",
                  {{0, 'p', {3, 3}}, {0, 'r', {3, 3}}, {0, 'b', {}}},
                  {"3,3 pressed held back", "3,3 released"}}),
    [](const testing::TestParamInfo<InputCase>& p) { return std::string(p.param.name); });

}  // namespace
