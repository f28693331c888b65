/*
 * Tests UI layout, clicks and widgets, then how the canvas and camera follow the screen's shape.
 * Each fixture test loads a small scene through a builder function, changes a transform, the input
 * or the screen, and reads the result back from the objects or the event log. Layout is checked
 * through canvasRect(), measured from the canvas's bottom left corner, whereas local positions are
 * measured from the parent's centre. Input takes effect when a frame runs, so the click test steps
 * a frame after each press and release.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;
using UiTest = AppFixture;

// Records the texts its operation receives, each closed by ';', so one string shows both what
// arrived and how many times.
class Target : public engine::Component {
 public:
  std::string got;
  void take(std::string text) { got += text + ";"; }
  const engine::OperationTable& operations() const override {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const engine::OperationTable table{HOOPS_OP_TEXT(Target, take)};
    return table;
  }
};

void buildUi(engine::Scene& s) {
  auto& canvas = s.create("canvas", nullptr, true);
  canvas.addComponent<engine::Canvas>();
  auto& target = s.create("target");
  target.addComponent<Target>();
  auto& button = s.createUi("take", &canvas);
  auto* rect = button.rectTransform();
  rect->sizeDelta = {200, 100};
  // Offset from the middle of a 1080 x 1920 canvas: the centre lands at (640, 560), and the 200 x
  // 100 button covers x 540 to 740 and y 510 to 610.
  rect->setAnchoredPosition({100, -400});
  button.addComponent<engine::Image>();
  button.addComponent<engine::Button>().bind(target, "take", "clicked");
  auto& cover = s.createUi("cover", &canvas);  // later sibling, drawn on top, off to the side
  cover.rectTransform()->sizeDelta = {100, 100};
  cover.rectTransform()->setAnchoredPosition({400, 0});
  cover.addComponent<engine::Image>();
}

TEST_F(UiTest, AnchoredPositionAndLocalPositionAgree) {
  load(buildUi);
  auto* rect = app().find("take")->rectTransform();
  EXPECT_EQ(rect->localPosition().x, 100.0f);
  // Moving the anchor to the parent's corner changes what the anchored position is measured from:
  // the corner lies at (-540, -960) in the parent's centred coordinates.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->setAnchoredPosition({50, 60});
  // Bottom-left anchor of a centred 1080 x 1920 parent.
  EXPECT_EQ(rect->localPosition().x, 50.0f - 540.0f);
  EXPECT_EQ(rect->localPosition().y, 60.0f - 960.0f);
  // The reverse conversion: the parent's centre is (540, 960) away from its bottom left corner.
  rect->setLocalPosition({0, 0, 0});
  EXPECT_EQ(rect->anchoredPosition(), engine::vec2(540, 960));
  const engine::Rect r = rect->canvasRect();
  EXPECT_EQ(r.center(), engine::vec2(540, 960));
  EXPECT_EQ(r.size(), engine::vec2(200, 100));
}

TEST_F(UiTest, AClickIsAPressAndReleaseOverTheSameElement) {
  load(buildUi);
  const engine::vec2 centre{540 + 100, 960 - 400};
  app().input().press(centre);
  frames(1);
  EXPECT_TRUE(app().find("take")->getComponent<engine::Button>()->pressed);
  // Five units off the press point is still well inside the button, so this counts as a click.
  app().input().release(centre + engine::vec2(5, 5));
  frames(1);
  EXPECT_EQ(app().find("target")->getComponent<Target>()->got, "clicked;");

  app().input().press(centre);
  frames(1);
  app().input().release({10, 10});  // dragged off before release
  frames(1);
  // Still a single "clicked;", so the second press, released elsewhere, added nothing.
  EXPECT_EQ(app().find("target")->getComponent<Target>()->got, "clicked;");
}

TEST_F(UiTest, ScaledParentsScaleTheHitArea) {
  load(buildUi);
  // Scaling the canvas by half shrinks the button's size and also its offset from the centre:
  // (100, -400) becomes (50, -200).
  app().find("canvas")->transform().setLocalScale({0.5f, 0.5f, 1});
  const engine::Rect r = app().find("take")->rectTransform()->canvasRect();
  EXPECT_EQ(r.size(), engine::vec2(100, 50));
  EXPECT_EQ(r.center(), engine::vec2(540 + 50, 960 - 200));
}

TEST_F(UiTest, SliderKeepsItsValueInRangeAndTextWritesAreEvents) {
  load(buildUi);
  auto& slider = app().find("cover")->addComponent<engine::Slider>();
  slider.setValue(1.5f);
  EXPECT_EQ(slider.value(), 1.0f);
  slider.setValue(-0.2f);
  EXPECT_EQ(slider.value(), 0.0f);
  auto& label = app().find("cover")->addComponent<engine::Text>();
  label.setText("关卡:1");
  label.setText("关卡:1");
  ASSERT_EQ(events_.of("text").size(), 2u) << "every write is shown, even an unchanged one";
  EXPECT_EQ(events_.of("text")[0], (nlohmann::json{{"obj", "cover"}, {"text", "关卡:1"}}));
}

}  // namespace

namespace screen_shape {

TEST(CanvasSize, TheReferenceFitsInsideTheCanvasOfAnyScreen) {
  struct Case {
    engine::vec2 screen;
    engine::vec2 canvas;
  };
  const Case cases[] = {
      {{1080, 1920}, {1080, 1920}},  // the reference itself
      {{540, 960}, {1080, 1920}},    // the same aspect, smaller
      {{390, 845}, {1080, 2340}},    // a tall phone: taller
      {{600, 600}, {1920, 1920}},    // square: wider
      {{0, 0}, {1080, 1920}},        // no screen yet
  };
  for (const Case& c : cases) {
    // The smaller of screen.x / 1080 and screen.y / 1920 sets the scale, and dividing the screen
    // by it gives the canvas. For 600 x 600 that is min(0.556, 0.3125), and 600 / 0.3125 = 1920 on
    // both axes.
    const engine::vec2 got = engine::Canvas::sizeFor(c.screen);
    EXPECT_NEAR(got.x, c.canvas.x, 0.01f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(got.y, c.canvas.y, 0.01f) << c.screen.x << "x" << c.screen.y;
  }
}

/// A canvas with an element at each edge, a stretched backdrop and a safe area with a bar.
void buildEdges(engine::Scene& s) {
  auto& canvas = s.createUi("canvas", nullptr);
  canvas.addComponent<engine::Canvas>();
  auto place = [&](const char* name, engine::GameObject& parent, engine::vec2 anchor,
                   engine::vec2 at) {
    auto& o = s.createUi(name, &parent);
    engine::RectTransform& r = *o.rectTransform();
    // With anchor and pivot at the same relative point, `at` is the gap between the element's own
    // edge and the matching edge of its parent; {0, -10} at the top leaves 10 units.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.sizeDelta = {100, 50};
    r.setAnchoredPosition(at);
    return &o;
  };
  place("top", canvas, {0.5f, 1}, {0, -10});
  place("bottom", canvas, {0.5f, 0}, {0, 10});
  place("middle", canvas, {0.5f, 0.5f}, {0, 0});
  auto& backdrop = s.createUi("backdrop", &canvas);
  backdrop.rectTransform()->anchorMin = {0, 0};
  backdrop.rectTransform()->anchorMax = {1, 1};
  // On stretched anchors the size is added to the span between them, so zero means exactly as
  // large as the parent.
  backdrop.rectTransform()->sizeDelta = {0, 0};
  backdrop.rectTransform()->setAnchoredPosition({0, 0});
  auto& safe = s.createUi("safe", &canvas);
  engine::RectTransform& r = *safe.rectTransform();
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.sizeDelta = {0, 0};
  // Only this element opts in to the insets; its children follow because they are anchored to its
  // edges.
  r.keepsToSafeArea = true;
  r.setAnchoredPosition({0, 0});
  place("safeTop", safe, {0.5f, 1}, {0, 0});
  place("safeBottom", safe, {0.5f, 0}, {0, 0});
}

using ScreenShape = AppFixture;

TEST_F(ScreenShape, ElementsKeepToTheirEdgesAsTheScreenChangesAndClearOfItsInsets) {
  load(buildEdges);
  auto rect = [&](const char* name) { return app().find(name)->rectTransform()->canvasRect(); };
  // From 9:16 to a 9:19.5 phone (canvas 1080 x 2340), and back.
  for (const engine::vec2 screen : {engine::vec2(390, 845), engine::vec2(1080, 1920)}) {
    // Returning to 1080 x 1920 on the second pass shows that layout is worked out from the current
    // screen and keeps nothing of the taller one.
    app().setScreenSize(screen);
    const engine::vec2 canvas = app().canvasSize();
    EXPECT_FLOAT_EQ(rect("top").max.y, canvas.y - 10);
    EXPECT_FLOAT_EQ(rect("bottom").min.y, 10);
    EXPECT_FLOAT_EQ(rect("middle").center().y, canvas.y / 2);
    EXPECT_EQ(rect("backdrop").min, engine::vec2(0, 0));
    EXPECT_EQ(rect("backdrop").max, canvas);
  }
  // Insets of 47 and 34 screen pixels on a 390 x 845 screen: 130.15 and 94.15 canvas units.
  app().setScreenSize({390, 845});
  app().setSafeInsets({47, 34});
  // Insets are given in screen pixels and rects in canvas units; 2340 / 845 is about 2.77 units
  // per pixel.
  const float perPixel = app().canvasSize().y / 845;
  EXPECT_NEAR(rect("safeTop").max.y, app().canvasSize().y - 47 * perPixel, 0.01f);
  EXPECT_NEAR(rect("safeBottom").min.y, 34 * perPixel, 0.01f);
  EXPECT_FLOAT_EQ(rect("top").max.y, app().canvasSize().y - 10) << "outside the safe area";
  app().setSafeInsets({});
  EXPECT_FLOAT_EQ(rect("safeTop").max.y, app().canvasSize().y);
  // A screen without area is refused and changes nothing.
  app().setScreenSize({0, 100});
  EXPECT_EQ(app().screenSize(), engine::vec2(390, 845));
}

TEST_F(ScreenShape, ATallerScreenKeepsTheCamerasWidthAndShowsMoreAboveAndBelow) {
  load([](engine::Scene& s) { s.create("eye").addComponent<engine::Camera>(); });
  const engine::Camera& cam = *app().find("eye")->getComponent<engine::Camera>();
  // Points at the edge of a 9:16 view, 10 m ahead: on a taller screen they stay at the side
  // edges, and the top and bottom edges move out.
  const float half = std::tan(glm::radians(cam.fieldOfView) * 0.5f) * 10;
  // Half the view's height at 10 m, times 9/16, is half its width there, which puts this point on
  // the right edge at mid height.
  const engine::vec3 side{half * 9 / 16, 0, 10};
  const engine::vec3 top{0, half, 10};
  for (const engine::vec2 screen : {engine::vec2(1080, 1920), engine::vec2(1080, 2340)}) {
    app().setScreenSize(screen);
    EXPECT_NEAR(cam.worldToScreenPoint(side).x, screen.x, 0.5f);
    const float topY = cam.worldToScreenPoint(top).y;
    if (screen.y == 1920) {
      EXPECT_NEAR(topY, screen.y, 0.5f);
    } else {
      // The old edge point stays 960 pixels above the middle: 1170 + 960 = 2130, which is 210
      // below the new top at 2340.
      EXPECT_LT(topY, screen.y - 100) << "more above the old top edge";
    }
    // A tap and the picture agree: the ray through a screen point meets what is drawn there.
    const engine::Ray ray = cam.screenPointToRay({screen.x, screen.y / 2});
    // Comparing x / z ratios leaves the length of the ray's direction out of the check.
    EXPECT_NEAR(ray.direction.x / ray.direction.z, side.x / side.z, 1e-4f);
  }
}

}  // namespace screen_shape
