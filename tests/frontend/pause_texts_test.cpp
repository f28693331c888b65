// Every text the pause menu can show has its English, so an English menu is English throughout.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/canvas.h"
#include "frontend/ui/pause_view.h"
#include "scenes/english_texts.h"

namespace frontend {
namespace {

TEST(PauseTexts, EveryTextOfThePauseMenuHasItsEnglish) {
  std::set<std::string> shown;
  for (bool on : {false, true}) {
    for (float volume : {0.0f, 0.4f, 1.0f}) {
      const PauseChoices choices{on, volume, on, on, on};
      for (const UiPiece& p : PauseView::pieces(engine::Canvas::kReferenceSize, choices)) {
        if (p.shape == UiShape::Text) shown.insert(p.text);
      }
    }
  }
  EXPECT_GE(shown.size(), 12u);
  for (const std::string& text : shown) {
    if (text == "-" || text == "+") continue;
    EXPECT_TRUE(scenes::englishOf(text)) << "no English for \"" << text << "\"";
  }
  EXPECT_EQ(scenes::englishOf("音量 40%").value_or(""), "Volume 40%");
}

}  // namespace
}  // namespace frontend
