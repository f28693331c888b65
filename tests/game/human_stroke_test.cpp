// The modelled person's hand as the game's input sees it: presses on the ball in hand, strokes
// toward the ring released anywhere from a short flick to past the ring, swipe times from quick
// flicks to slower pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/bootstrap.h"
#include "app/sim/human_player.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"

namespace {

using engine::vec2;

// Drops the depth and keeps the pixels. The camera and the named object must both exist, as
// neither lookup is checked here.
vec2 onScreen(engine::App& app, const char* name) {
  const engine::Camera* cam = app.find("shooterCam")->getComponent<engine::Camera>();
  const engine::vec3 p = cam->worldToScreenPoint(app.find(name)->transform().position());
  return {p.x, p.y};
}

// Reads the strokes back from the input state after each frame, so it measures what the game
// received, not what the person planned.
TEST(HumanStroke, ANewcomersStrokesSpreadAlongTheWayToTheRingAndOverTheirSwipeTimes) {
  hoops::LaunchOptions options;
  options.seed = 5;
  options.screen = {540, 960};
  hoops::Game game(options);
  game.open("game");
  engine::App& app = game.app();
  sim::HumanPlayer person(app, *sim::humanSkillNamed("newcomer"), 5);

  std::vector<float> fractions;
  std::vector<float> seconds;
  vec2 ball{0, 0};
  vec2 ring{0, 0};
  vec2 press{0, 0};
  int pressFrame = -1;
  int firstMove = -1;
  for (int frame = 0; frame < 40 * 60 && !person.stopped(); ++frame) {
    // Taken before the frame runs, so a release is measured against the view it was made in. While
    // either object is absent, the last places stand.
    if (app.find("FakeBasketBall") && app.find("rim")) {
      ball = onScreen(app, "FakeBasketBall");
      ring = onScreen(app, "rim");
    }
    person.beforeFrame();
    game.frame(1.0f / 60.0f);
    const engine::Input& input = app.input();
    if (input.pointerPressed()) {
      press = input.pointerPosition();
      pressFrame = frame;
      firstMove = -1;
      EXPECT_LT(glm::distance(press, ball), 30.0f) << "the finger lands on the ball";
    } else if (pressFrame >= 0 && firstMove < 0 && input.pointerPosition() != press) {
      // Timing starts at the first movement, so a finger resting on the ball adds nothing to the
      // swipe time.
      firstMove = frame;
    }
    if (input.pointerReleased() && pressFrame >= 0 && firstMove >= 0) {
      const vec2 way = ring - ball;
      // Projects the stroke onto the line from ball to ring, so sideways drift drops out: with the
      // ring 400 px straight up, a stroke of (30, 200) gives 200 * 400 / 160000 = 0.5.
      fractions.push_back(glm::dot(input.pointerPosition() - press, way) / glm::dot(way, way));
      seconds.push_back(static_cast<float>(frame - firstMove) / 60.0f);
      pressFrame = -1;
    }
  }
  // Must stop the test here when empty, because the iterators below are dereferenced.
  ASSERT_GE(fractions.size(), 10u);
  const auto [nearest, farthest] = std::minmax_element(fractions.begin(), fractions.end());
  EXPECT_LT(*nearest, 0.5f) << "short flicks among them";
  EXPECT_GT(*farthest, 0.9f) << "and releases at the ring or past it";
  EXPECT_GT(*nearest, 0.05f);
  EXPECT_LT(*farthest, 1.7f);
  const auto [quickest, slowest] = std::minmax_element(seconds.begin(), seconds.end());
  // Times are whole frames: the quickest stroke must take 3 to 9 frames, the slowest 15 to 22.
  EXPECT_LE(*quickest, 0.15f);
  EXPECT_GE(*slowest, 0.25f);
  EXPECT_GE(*quickest, 0.05f);
  EXPECT_LE(*slowest, 0.37f);
}

}  // namespace
