/*
 * Checks how underlines are made for link labels, first as plain strings and then as live objects.
 * The parameterised cases compare the underscore string for a text with a literal. The fixture
 * tests load a scene, run a frame so the component can act, then look up the object named after
 * the label with "Underline" appended and compare its text, placement and components with the
 * label's.
 */
#include "shell/underline.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

struct UnderlineCase {
  const char* name;
  const char* text;
  const char* line;
};

class UnderlineText : public ::testing::TestWithParam<UnderlineCase> {};

TEST_P(UnderlineText, TwoUnderscoresPerCharacterAndLineFeedsKept) {
  // Characters are counted, not UTF-8 bytes: the Chinese case has 6 characters in 18 bytes and
  // expects 12 underscores.
  EXPECT_EQ(shell::Underline::underscores(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnderlineText,
                         ::testing::Values(UnderlineCase{"FourLetters", "link", "________"},
                                           UnderlineCase{"TwoLines", "ab\nc", "____\n__"},
                                           UnderlineCase{"Chinese", "《用户协议》", "____________"},
                                           UnderlineCase{"Empty", "", ""},
                                           UnderlineCase{"TrailingLineFeed", "\xe6\x97\xa0\n",
                                                         "__\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

using UnderlineCopy = ShellFixture;

TEST_F(UnderlineCopy, LaysATextOnlyCopyOverTheLabel) {
  app().registerScene("label", [](engine::Scene& s) {
    auto& canvas = s.createUi("canvas", nullptr);
    canvas.addComponent<engine::Canvas>();
    auto& box = s.createUi("box", &canvas);
    // The parent's 0.5 and the link's own 1.5 multiply to 0.75, so a copy that missed either scale
    // would not cover the same canvas rectangle.
    box.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& link = s.createUi("link", &box);
    link.rectTransform()->sizeDelta = {300, 80};
    link.rectTransform()->setAnchoredPosition({-120, 40});
    link.transform().setLocalScale({1.5f, 1.5f, 1});
    auto& text = link.addComponent<engine::Text>();
    text.fontSize = 40;
    text.raycastTarget = true;
    text.setText("用户\n协议");
    link.addComponent<engine::Button>();
    link.addComponent<shell::Underline>();
  });
  app().loadSceneNow("label");
  frames(1);

  engine::GameObject& source = object("link");
  engine::GameObject& copy = object("linkUnderline");
  EXPECT_EQ(copy.transform().parent(), source.transform().parent());
  EXPECT_EQ(copy.transform().localScale(), source.transform().localScale());
  EXPECT_EQ(copy.rectTransform()->canvasRect().min, source.rectTransform()->canvasRect().min);
  EXPECT_EQ(copy.rectTransform()->canvasRect().max, source.rectTransform()->canvasRect().max);
  // A second component here would mean the Button or the Underline had been carried over with the
  // text.
  ASSERT_EQ(copy.components().size(), 1u) << "only the text label is copied";
  const auto* line = copy.getComponent<engine::Text>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "____\n____");
  EXPECT_EQ(line->fontSize, 40);
  EXPECT_FALSE(line->raycastTarget) << "presses still reach the link under it";
  EXPECT_EQ(source.getComponent<engine::Text>()->text(), "用户\n协议");

  // Two more frames give a component that kept on copying time to show it; the count would then
  // pass 1.
  frames(2);
  EXPECT_EQ(count("linkUnderline"), 1) << "the copy does not underline itself";
}

TEST_F(UnderlineCopy, OnAnythingButALabelLogsAndDrawsNothing) {
  app().registerScene("bare", [](engine::Scene& s) {
    s.createUi("plain", nullptr).addComponent<shell::Underline>();
  });
  app().loadSceneNow("bare");
  frames(1);
  EXPECT_EQ(count("plainUnderline"), 0);
  // Exactly one warning is allowed, so the component may not repeat it.
  EXPECT_EQ(logs("warning").size(), 1u);
}

TEST_F(UnderlineCopy, TheShellScreensUnderlineTheirLinks) {
  app().loadSceneNow("splash");
  // Both link texts must have six characters for twelve underscores.
  frames(1);
  EXPECT_EQ(object("protocollinkUnderline").getComponent<engine::Text>()->text(),
            std::string(12, '_'));
  EXPECT_EQ(object("privatelinkUnderline").getComponent<engine::Text>()->text(),
            std::string(12, '_'));
}

}  // namespace
}  // namespace shell_test
