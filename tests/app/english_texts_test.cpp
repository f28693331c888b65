/*
 * Checks the table that turns the game's Chinese interface texts into English, from two sides. The
 * first looks at the entries themselves: no duplicates, no empty English, as many "{}" holes on
 * both sides and no wide characters left over. The second starts from finished texts with their
 * figures filled in, some listed by hand and some collected by running scenes and scenarios, and
 * asks the lookup for their English.
 */
#include "scenes/english_texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/bootstrap.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "tests/sim/run_support.h"

namespace {

using testing_support::TempDir;

// Each byte of a multi-byte UTF-8 character is 0x80 or more, so one such byte is enough. The loop
// variable must be unsigned: as a signed char it could never reach 0x80.
bool hasWideCharacters(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return true;
  }
  return false;
}

std::size_t holes(std::string_view text) {
  std::size_t n = 0;
  // The search goes on two characters later, past the whole hole, so "{}{}" counts as 2.
  for (auto at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++n;
  return n;
}

TEST(EnglishTextsTest, EveryEntryHasItsEnglishWithTheSameParts) {
  std::set<std::string_view> chinese;
  for (const auto& t : scenes::interfaceTexts()) {
    SCOPED_TRACE(std::string(t.chinese));
    EXPECT_TRUE(chinese.insert(t.chinese).second) << "listed twice";
    EXPECT_FALSE(t.english.empty());
    EXPECT_EQ(holes(t.english), holes(t.chinese));
    // English words only, and the typographic ellipsis.
    std::string english(t.english);
    for (std::string_view allowed : {"…"}) {
      // Erasing shifts the rest of the text, so each search starts again from the front.
      for (auto at = english.find(allowed); at != std::string::npos; at = english.find(allowed)) {
        english.erase(at, allowed.size());
      }
    }
    EXPECT_FALSE(hasWideCharacters(english)) << t.english;
  }
}

TEST(EnglishTextsTest, TextsWithFiguresKeepTheirFigures) {
  const struct {
    const char* shown;
    const char* english;
  } cases[] = {
      {"关卡:3", "Level: 3"},
      {"当前分数:120", "Score: 120"},
      {"剩余 5 秒", "5 s left"},
      {"进球 3   投篮 5   最高连击 2", "Baskets 3   Throws 5   Best combo 2"},
      {"累计成功观看12次视频后，就会赠送你这个皮肤。",
       "Watch 12 more videos and this skin is yours."},
      {"过关！", "Level passed!"},
      {"有2项进度保存失败", "2 changes could not be saved yet"},
  };
  for (const auto& c : cases) {
    // A text without English shows up as "(none)" in the failure message instead of throwing.
    EXPECT_EQ(scenes::englishOf(c.shown).value_or("(none)"), c.english) << c.shown;
  }
  EXPECT_FALSE(scenes::englishOf("关卡3"));  // the colon belongs to the text
}

// What a player can be shown: every text of every scene as built, and every text the game sets
// while the runner's scenarios play (levels, offers, the store, the notices).
std::set<std::string> textsShown() {
  std::set<std::string> shown;
  for (const char* scene : {"splash", "login", "start", "game", "loading"}) {
    hoops::Game game(hoops::LaunchOptions{});
    EXPECT_TRUE(game.open(scene));
    // 120 frames of 1/60 s give each scene two seconds of game time to set its texts.
    for (int i = 0; i < 120; ++i) game.frame(1.0f / 60.0f);
    game.app().forEachObject([&](engine::GameObject& o) {
      if (const auto* text = o.getComponent<engine::Text>()) shown.insert(text->text());
    });
  }
  // The named file only locates the folder: each entry in it is run as a scenario, so a new one
  // joins the check by being put there.
  const std::filesystem::path dir = testing_support::scenarioFile("full_flow.txt").parent_path();
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const TempDir data;
    const auto run = testing_support::runScenario(entry.path().filename().string(), data.path());
    for (const auto& e : run.of("text")) shown.insert(e["text"].get<std::string>());
  }
  return shown;
}

TEST(EnglishTextsTest, EveryTextThePlayerSeesHasItsEnglish) {
  int checked = 0;
  for (const std::string& text : textsShown()) {
    if (!hasWideCharacters(text)) continue;
    ++checked;
    EXPECT_TRUE(scenes::englishOf(text)) << "no English for \"" << text << "\"";
  }
  // Without a lower bound the test would pass when hardly any text had been collected.
  EXPECT_GT(checked, 30);
}

}  // namespace
