/*
 * Tests the Juice operations that animate interface components: sliding, stretching and turning
 * rects, moving sliders, resizing layout elements and filling images. Each test builds its
 * elements under the fixture's canvas, starts a tween and runs frames until `ran` shows that the
 * action came. Several of these tweens stop once they are close enough to their target, so the
 * checks use tolerances and upper time limits instead of exact ends. `framesUntil` gives up after
 * 600 frames, in which case the checks after it are the ones that fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/slider.h"
#include "tests/tween/juice_fixture.h"

namespace {

using tween::Curves;
using tween_testing::JuiceFixture;

using JuiceInterface = JuiceFixture;

// A zero distance is already within the stopping tolerance, so the registration is gone when the
// call returns. The action still waits for the next update.
TEST_F(JuiceInterface, TweenByNothingFinishesInsideTheCall) {
  engine::RectTransform& panel = rect("panel");
  juice().Tween(&panel, 1, {0, 0}, Curves::ExpoEaseOut(), note("done"));
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&panel)));
  EXPECT_TRUE(ran.empty());
  frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"done"});
}

TEST_F(JuiceInterface, TweenSlidesByItsDistanceAndStopsWithinHalfAUnit) {
  struct Case {
    const char* curve;
    tween::EasingCurve eased;
    float time;
    double endsBefore;  // seconds until the action has run
  };
  // Linear gets its full 0.5 s plus two and a half frames. ExpoEaseOut, 1 - 2^(-10s), leaves half
  // a unit of 100 when 2^(-10s) = 0.005, at about s = 0.76, so it must finish well before its one
  // second.
  for (const Case& c : {Case{"Linear", Curves::Linear(), 0.5f, 0.5 + 2.5 / 60},
                        Case{"ExpoEaseOut", Curves::ExpoEaseOut(), 1.0f, 0.85}}) {
    SCOPED_TRACE(c.curve);
    engine::RectTransform& panel = rect(c.curve);
    panel.setAnchoredPosition({20, 30});
    // Left over from the previous case, an entry here would end the loop below before a single
    // frame had run.
    ran.clear();
    const double t0 = app().time().time();
    juice().Tween(&panel, c.time, {100, 0}, c.eased, note("done"));
    framesUntil([&] {
      if (juice().ObjectRegistered(engine::AnyHandle(&panel))) {
        // Written at the end of the frame just run, from its game time.
        const double s = (app().time().time() - t0) / c.time;
        // Outside this range the curve is not compared: at 0 no game time has passed, and from 1
        // on the tween is at its end.
        if (s > 0 && s < 1) {
          EXPECT_NEAR(panel.anchoredPosition().x,
                      20 + 100 * c.eased.evaluate(static_cast<float>(s)), 1e-3);
        }
      }
      return !ran.empty();
    });
    EXPECT_LT(app().time().time() - t0, c.endsBefore);
    // The distance is added to the start, 20 + 100 = 120, and the tween may stop up to half a unit
    // short without snapping to it.
    EXPECT_GE(panel.anchoredPosition().x, 119.5f);
    EXPECT_LE(panel.anchoredPosition().x, 120.0f);
    EXPECT_EQ(panel.anchoredPosition().y, 30);
  }
}

TEST_F(JuiceInterface, StretchLeavesAnAxisMarkedMinusOneAlone) {
  engine::RectTransform& bar = rect("bar");
  bar.sizeDelta = {300, 50};
  // -1 marks the width as not to be changed, so it is no target size. Only the height runs, from
  // 50 to 200.
  juice().Stretch(&bar, 0.5f, {-1, 200}, Curves::Linear(), note("done"));
  framesUntil([&] { return !ran.empty(); });
  EXPECT_EQ(bar.sizeDelta, engine::vec2(300, 200));
}

TEST_F(JuiceInterface, StretchStartsFromTheSizeWithStretchedAnchors) {
  // Stretched across the 1080-wide canvas less 80: 1000 wide, whatever its size delta says.
  engine::RectTransform& bar = rect("bar");
  bar.anchorMin = {0, 0.5f};
  bar.anchorMax = {1, 0.5f};
  bar.sizeDelta = {-80, 50};
  ASSERT_EQ(bar.size().x, 1000);
  juice().Stretch(&bar, 0.5f, {500, -1}, Curves::Linear(), note("done"));
  EXPECT_EQ(bar.size().x, 1000) << "the first step writes the start";
  float last = bar.size().x;
  framesUntil([&] {
    EXPECT_LE(bar.size().x, last);
    EXPECT_GE(bar.size().x, 500);
    last = bar.size().x;
    return !ran.empty();
  });
  // The target is a real size, not a size delta. With the anchors still spanning the 1080-wide
  // canvas, a width of 500 needs a size delta of 500 - 1080 = -580.
  EXPECT_EQ(bar.size(), engine::vec2(500, 50));
  EXPECT_EQ(bar.anchorMin, engine::vec2(0, 0.5f)) << "the anchors stay";
  EXPECT_EQ(bar.anchorMax, engine::vec2(1, 0.5f));
}

TEST_F(JuiceInterface, RotateRectTurnsInItsOwnFrame) {
  engine::RectTransform& dial = rect("dial");
  juice().RotateRect(&dial, 0.5f, {0, 0, 90}, 0, std::nullopt, note("done"));
  framesUntil([&] { return !ran.empty(); });
  // The angle is read back from a rotation, so it is compared within a tolerance.
  EXPECT_NEAR(dial.eulerAngles().z, 90, 1e-3);
}

TEST_F(JuiceInterface, SliderAndLayoutElementStopWithinTheirTolerances) {
  engine::Slider& slider = ui("slider").addComponent<engine::Slider>();
  engine::LayoutElement& row = ui("row").addComponent<engine::LayoutElement>();
  row.minHeight = 0;
  // CircEaseOut flattens towards its end: it is within 1% of the target at about 0.86 of its time
  // and within 0.5% at about 0.90. Both tweens can therefore end before one second on the clock,
  // although they started one frame in.
  juice().MoveSlider(&slider, 1, 1, Curves::CircEaseOut(), note("slider"));
  juice().ResizeLayoutElement(&row, 100, 1, Curves::CircEaseOut(), note("row"));
  framesUntil([&] { return ran.size() == 2; });
  EXPECT_LT(app().time().time(), 1) << "both end on closeness before their time is up";
  EXPECT_NEAR(slider.value(), 1, 0.01);
  // Below 1 and not equal to it: the slider stays where the closeness check stopped it.
  EXPECT_LT(slider.value(), 1);
  EXPECT_NEAR(row.minHeight, 100, 0.5);
}

TEST_F(JuiceInterface, FillImageStartsOneFrameLaterAndNeverOnAnImageGoneBefore) {
  engine::Image& bar = ui("bar").addComponent<engine::Image>();
  juice().FillImage(&bar, 0.5f, 0, Curves::Linear(), note("filled"));
  EXPECT_EQ(bar.fillAmount, 1);
  EXPECT_TRUE(juice().ObjectRegistered(engine::AnyHandle(&bar))) << "registered at once";
  // The first frame only writes the start and the second is the first to move, so the two checks
  // are needed to pin the one-frame delay.
  frames(1);
  EXPECT_EQ(bar.fillAmount, 1) << "its first step writes the start";
  frames(1);
  EXPECT_LT(bar.fillAmount, 1);
  framesUntil([&] { return !ran.empty(); });
  EXPECT_NEAR(bar.fillAmount, 0, 0.01);

  engine::GameObject& doomed = ui("doomed");
  engine::Image& gone = doomed.addComponent<engine::Image>();
  juice().FillImage(&gone, 0.5f, 0, Curves::Linear(), note("never"));
  // Destroyed after the call but before the delayed first step. The 60 frames are twice the fill
  // time, so an action that wrongly survived would have run by then.
  doomed.destroy();
  frames(60);
  EXPECT_EQ(ran, std::vector<std::string>{"filled"});
}

}  // namespace
