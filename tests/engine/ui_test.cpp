#include <gtest/gtest.h>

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

class Target : public engine::Component {
 public:
  std::string got;
  void take(std::string text) { got += text + ";"; }
  const engine::OperationTable& operations() const override {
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
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->setAnchoredPosition({50, 60});
  // Bottom-left anchor of a centred 1080 x 1920 parent.
  EXPECT_EQ(rect->localPosition().x, 50.0f - 540.0f);
  EXPECT_EQ(rect->localPosition().y, 60.0f - 960.0f);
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
  app().input().release(centre + engine::vec2(5, 5));
  frames(1);
  EXPECT_EQ(app().find("target")->getComponent<Target>()->got, "clicked;");

  app().input().press(centre);
  frames(1);
  app().input().release({10, 10});  // dragged off before release
  frames(1);
  EXPECT_EQ(app().find("target")->getComponent<Target>()->got, "clicked;");
}

TEST_F(UiTest, ScaledParentsScaleTheHitArea) {
  load(buildUi);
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
