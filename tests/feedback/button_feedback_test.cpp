#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "progress/button_click_effect.h"
#include "progress/button_click_sound.h"
#include "tests/support/app_fixture.h"

namespace {

using testing_support::AppFixture;

/// Counts calls of its one operation, so a test can tell the button's own action still runs.
class Counter : public engine::Component {
 public:
  int hits = 0;
  void hit() { ++hits; }
  const engine::OperationTable& operations() const override {
    static const engine::OperationTable table{HOOPS_OP(Counter, hit)};
    return table;
  }
};

// A button in the middle of the canvas carrying both feedback components and its own action.
void buildButton(engine::Scene& s) {
  auto& canvas = s.createUi("canvas", nullptr);
  canvas.addComponent<engine::Canvas>();
  auto& speaker = s.create("AudioSource");
  speaker.addComponent<engine::AudioSource>();
  auto& target = s.create("target");
  target.addComponent<Counter>();

  auto& button = s.createUi("button", &canvas);
  button.rectTransform()->sizeDelta = {300, 120};
  button.addComponent<engine::Image>();
  button.addComponent<engine::Button>().bind(target, "hit");
  button.addComponent<progress::ButtonClickEffect>();
  auto& sound = button.addComponent<progress::ButtonClickSound>();
  sound.AudioSource = speaker.getComponent<engine::AudioSource>();
  sound.ClickSound = {"clickSound"};
}

class ButtonFeedbackTest : public AppFixture {
 protected:
  static constexpr engine::vec2 kCentre{540, 960};
  void click() { clickAt(kCentre); }
  float scale() { return app().find("button")->transform().localScale().x; }
  std::size_t clicks() {
    std::size_t n = 0;
    for (const auto& e : events_.of("sound")) n += e["clip"] == "clickSound";
    return n;
  }
};

class PopTimeScale : public ButtonFeedbackTest, public ::testing::WithParamInterface<float> {};

// The pop counts real time: slow motion and a paused game pop exactly as fast as normal play.
TEST_P(PopTimeScale, GrowsTowardsOnePointThreeThenSnapsBackWithinATenthOfASecond) {
  load(buildButton);
  app().setTimeScale(GetParam());
  click();  // the release frame already counts one frame of the pop
  frames(3);
  EXPECT_GT(scale(), 1.25f);  // exponential ease-out: nearly there after two thirds of the time
  EXPECT_LT(scale(), 1.3f);
  frames(3);  // 0.1 s, plus one frame for float rounding of the elapsed time
  EXPECT_EQ(app().find("button")->transform().localScale(), engine::vec3(1, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PopTimeScale, ::testing::Values(1.0f, 0.5f, 0.0f));

TEST_F(ButtonFeedbackTest, AShrunkenElementEndsAtScaleOneAfterItsFirstClick) {
  load(buildButton);
  app().find("button")->transform().setLocalScale({0.8f, 0.8f, 0.8f});
  frames(1);
  click();
  seconds(0.2);
  EXPECT_EQ(app().find("button")->transform().localScale(), engine::vec3(1, 1, 1));
}

TEST_F(ButtonFeedbackTest, EachClickPlaysTheClickSoundOnceAndTheButtonStillActs) {
  load(buildButton);
  click();
  click();
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(app().find("target")->getComponent<Counter>()->hits, 2);
}

TEST_F(ButtonFeedbackTest, AClickDuringThePopPlaysItsOwnSoundAndStillEndsAtOne) {
  load(buildButton);
  click();
  frames(2);
  click();  // overlaps the first pop and its sound
  EXPECT_EQ(clicks(), 2u);
  seconds(0.2);
  EXPECT_EQ(scale(), 1.0f);
}

TEST_F(ButtonFeedbackTest, WithoutASourceNothingPlays) {
  load(buildButton);
  app().find("AudioSource")->destroy();
  frames(1);
  click();
  EXPECT_EQ(clicks(), 0u);
}

}  // namespace
