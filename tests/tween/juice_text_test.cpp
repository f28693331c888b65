#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/tween/juice_fixture.h"

namespace {

using tween::Curves;
using tween_testing::JuiceFixture;

class JuiceText : public JuiceFixture {
 protected:
  engine::Text& label(const std::string& name) { return ui(name).addComponent<engine::Text>(); }
  /// Every text the label showed, in order.
  std::vector<std::string> shown(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : events_.of("text")) {
      if (e["obj"] == name) out.push_back(e["text"]);
    }
    return out;
  }
  /// Frames of exactly 1/8 s, so that fractions such as 0.5 are hit exactly.
  void eighths(int n) {
    for (int i = 0; i < n; ++i) app().frame(0.125f);
  }
};

TEST_F(JuiceText, TypewriterRoundsHalvesToEvenAndCountsUtf16Units) {
  struct Case {
    const char* name;
    std::string text;
    bool reverse;
    std::vector<std::string> perEighth;  // the label after each 1/8 s of a 1 s tween
  };
  const std::vector<Case> cases{
      // 5 * 0.625 = 0.625, 1.25, 1.875, 2.5 (to 2), 3.125, 3.75, 4.375, 5.
      {"forward", "Hello", false, {"H", "H", "He", "He", "Hel", "Hell", "Hell", "Hello"}},
      {"reverse", "Hello", true, {"Hell", "Hell", "Hel", "Hel", "He", "H", "H", ""}},
      // Two characters of the basic plane and one surrogate pair: 4 units. At 3 units the pair
      // would be cut in half and stays out.
      {"units", "投篮😀", false, {"", "投", "投篮", "投篮", "投篮", "投篮", "投篮😀", "投篮😀"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Text& text = label(c.name);
    text.setText("old");
    juice().Typewriter(&text, c.text, 1, c.reverse, Curves::Linear(), note(c.name));
    // The first step clears the label and then shows the fraction-0 state.
    EXPECT_EQ(text.text(), c.reverse ? c.text : "");
    for (std::size_t i = 0; i < c.perEighth.size(); ++i) {
      eighths(1);
      EXPECT_EQ(text.text(), c.perEighth[i]) << "after " << i + 1 << "/8 s";
    }
    eighths(2);
    EXPECT_EQ(text.text(), c.reverse ? "" : c.text);
    EXPECT_EQ(ran.back(), c.name);
  }
}

TEST_F(JuiceText, TypewriterWithZeroTimeShowsTheEndAndStillRunsItsAction) {
  engine::Text& text = label("title");
  juice().Typewriter(&text, "Go", 0, false, std::nullopt, note("typed"));
  EXPECT_EQ(text.text(), "Go");
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&text)));
  frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"typed"});
}

TEST_F(JuiceText, NumberCounterCountsEveryNumberToItsEnd) {
  struct Case {
    const char* name;
    int start, by;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"ten", 10, 5, {"10", "11", "12", "13", "14", "15"}},
      {"down", 3, -3, {"3", "2", "1", "0"}},
      // Beyond a float's exact integers every step is still shown exactly.
      {"large", 100000000, 3, {"100000000", "100000001", "100000002", "100000003"}},
      // The sum is not wrapped round to a negative number.
      {"top", INT_MAX - 1, 2, {"2147483646", "2147483647", "2147483648"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Text& text = label(c.name);
    juice().NumberCounter(&text, c.start, c.by, 1, std::nullopt, true, note(c.name));
    EXPECT_TRUE(shown(c.name).empty()) << "it starts at the end of the frame";
    framesUntil([&] { return !ran.empty() && ran.back() == c.name; });
    EXPECT_EQ(shown(c.name), c.expected);
  }
}

TEST_F(JuiceText, NumberCounterWithItsScaledTimeFlagClearCountsOnUnscaledTime) {
  engine::Text& scaled = label("scaled");
  engine::Text& unscaled = label("unscaled");
  app().setTimeScale(0);
  juice().NumberCounter(&scaled, 0, 5, 0.5f, std::nullopt, true, note("scaled"));
  juice().NumberCounter(&unscaled, 0, 5, 0.5f, std::nullopt, false, note("unscaled"));
  frames(40);
  EXPECT_EQ(scaled.text(), "0") << "game time stands still";
  EXPECT_EQ(unscaled.text(), "5");
  EXPECT_EQ(ran, std::vector<std::string>{"unscaled"});
}

TEST_F(JuiceText, NumberCounterByNothingDoesNothing) {
  engine::Text& text = label("score");
  juice().NumberCounter(&text, 10, 0, 1, std::nullopt, true, note("counted"));
  frames(120);
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(shown("score").empty());
  EXPECT_FALSE(juice().ObjectRegistered(engine::AnyHandle(&text)));
}

TEST_F(JuiceText, NumberCounterScalesTheLabelByItsCurve) {
  engine::Text& text = label("score");
  text.transform().setLocalScale({2, 2, 2});
  juice().NumberCounter(&text, 0, 1000, 1, Curves::Linear(), true, note("counted"));
  frames(31);  // half a second after its start at the end of the first frame
  EXPECT_NEAR(text.transform().localScale().x, 1, 0.05);
  framesUntil([&] { return !ran.empty(); });
  EXPECT_EQ(text.text(), "1000");
}

}  // namespace
