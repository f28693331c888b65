/*
 * Checks the path from a font family name to a text bitmap: finding the font through fontconfig,
 * opening it, decoding UTF-8, wrapping and rendering. The TextTest cases share one rasterizer,
 * while the locator and missing-glyph cases set up their own. Warnings reach the tests through a
 * log sink that fills a file-wide vector. The results depend on fonts installed on the machine,
 * WenQuanYi Micro Hei and DejaVu among them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/events/log.h"
#include "frontend/text/font_locator.h"
#include "frontend/text/text_rasterizer.h"
#include "tests/support/temp_dir.h"

namespace frontend {
namespace {

// One rasterizer serves the whole suite, so anything it remembers from one test is still there in
// the next.
class TextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    const auto font = locateFont(kInterfaceFontFamily, error);
    ASSERT_TRUE(font) << error;
    // The static pointer takes over ownership here and TearDownTestSuite deletes it. After a
    // failed open it stays null, and deleting null does nothing.
    rasterizer_ = TextRasterizer::open(*font, error).release();
    ASSERT_NE(rasterizer_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete rasterizer_;
    rasterizer_ = nullptr;
  }
  static TextRasterizer* rasterizer_;
};

TextRasterizer* TextTest::rasterizer_ = nullptr;

TEST(FontLocator, AMissingFamilyNamesThePackageToInstall) {
  std::string error;
  // Fontconfig matching normally falls back to some other font, so a false result shows that a
  // substitute is not accepted for a named family.
  EXPECT_FALSE(locateFont("No Such Family 12345", error));
  EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos) << error;
  EXPECT_NE(error.find("--font"), std::string::npos) << error;
}

/// A fontconfig configuration of its own for one test: the given font folders, a cache in a
/// temporary directory, and WenQuanYi Micro Hei renamed so that only its language finds it.
class PrivateFontconfig {
 public:
  explicit PrivateFontconfig(std::initializer_list<const char*> dirs) {
    std::ofstream conf(dir_ / "fonts.conf");
    conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
    for (const char* d : dirs) conf << "  <dir>" << d << "</dir>\n";
    // The cache folder is private because the rule below changes the family name while fonts are
    // scanned; the renamed entry must not reach the user's own cache.
    conf << "  <cachedir>" << (dir_ / "cache").string() << "</cachedir>\n"
         << "  <match target=\"scan\"><test name=\"family\"><string>WenQuanYi Micro Hei</string>"
         << "</test><edit name=\"family\" mode=\"assign_replace\"><string>Other Hei</string>"
         << "</edit></match>\n</fontconfig>\n";
    // The text has to be on disk before the variable points fontconfig at it.
    conf.close();
    // The variable belongs to the whole process, so two of these objects must not be alive
    // together: the first to go would unset it for the other.
    setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
  }
  ~PrivateFontconfig() { unsetenv("FONTCONFIG_FILE"); }
  PrivateFontconfig(const PrivateFontconfig&) = delete;
  PrivateFontconfig& operator=(const PrivateFontconfig&) = delete;

 private:
  // Members are destroyed after the destructor's body, so the variable is unset before the folder
  // object goes.
  testing_support::TempDir dir_;
};

// File-wide because the sink's lambda captures nothing.
std::vector<std::string> warnings;

// Empties the list first, so counts start from zero. The sink stays in place until a test passes
// nullptr to setSink.
void recordWarnings() {
  warnings.clear();
  engine::log::setSink([](engine::log::Level level, std::string_view text) {
    if (level == engine::log::Level::Warning) warnings.emplace_back(text);
  });
}

TEST(FontLocator, WithoutWenQuanYiASimplifiedChineseFontWithDigitsIsTaken) {
  recordWarnings();
  std::string error;
  {
    // DejaVu is there as a wrong candidate, and the rename hides the usual family name, so the
    // expected file can only be found by what it covers.
    PrivateFontconfig only({"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy"});
    const auto font = locateInterfaceFont(error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->path.filename(), "wqy-microhei.ttc");
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Other Hei"), std::string::npos) << warnings[0];
  {
    // Latin fonts alone do not draw the interface.
    PrivateFontconfig latin({"/usr/share/fonts/truetype/dejavu"});
    EXPECT_FALSE(locateInterfaceFont(error));
    EXPECT_NE(error.find("fonts-wqy-microhei"), std::string::npos) << error;
  }
  engine::log::setSink(nullptr);
}

TEST(TextRasterizer, AFontLackingGlyphsIsSaidOnceWithTheCharacters) {
  std::string error;
  const auto font = locateFont(kInterfaceFontFamily, error);
  ASSERT_TRUE(font) << error;
  // A rasterizer of its own, because the number of warnings depends on what it has already
  // reported.
  auto rasterizer = TextRasterizer::open(*font, error);
  ASSERT_NE(rasterizer, nullptr) << error;
  recordWarnings();
  rasterizer->render("当前分数:12", 40, 0);
  EXPECT_TRUE(warnings.empty());
  // A character that occurs twice is listed once, in the order of first appearance.
  EXPECT_EQ(rasterizer->missing("x\U0001F3C0y\U0001F3C0\U0001F525"), U"\U0001F3C0\U0001F525");
  rasterizer->render("\U0001F3C0 3", 40, 0);
  // This text lacks a different character, yet the count below stays at one and the warning names
  // the first render's character.
  rasterizer->render("\U0001F525", 40, 0);
  engine::log::setSink(nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("U+1F3C0"), std::string::npos) << warnings[0];
}

TEST(TextRasterizer, AnUnreadableFontFileIsAnError) {
  std::string error;
  EXPECT_EQ(TextRasterizer::open({"/nonexistent/font.ttc", 0}, error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos) << error;
}

TEST_F(TextTest, TheFontHasEveryGlyphOfTheInterface) {
  for (const char* text :
       {"关卡:1", "当前分数:0", "本周最高:0", "本关目标:15", "00:45", "剩余 3 秒", "一键登录",
        "确定要退出游戏吗？", "再来一局", "继续游戏", "+ 3"}) {
    EXPECT_TRUE(rasterizer_->covers(text)) << text;
  }
  EXPECT_FALSE(rasterizer_->covers("\xFF\xFE")) << "malformed UTF-8";
}

TEST_F(TextTest, RendersChineseLabelsAsCoverage) {
  const TextBitmap b = rasterizer_->render("当前分数:12", 24, 0);
  ASSERT_FALSE(b.empty());
  // Four Han glyphs of about 24 px give 96, and the colon and two digits carry the width past 100.
  EXPECT_GT(b.width, 5 * 20) << "seven glyphs at 24 px";
  EXPECT_GE(b.height, 24);
  int inked = 0;
  // Counts pixels more than half covered, so a blank bitmap of the right size would fail.
  for (std::uint8_t a : b.alpha) inked += a > 128 ? 1 : 0;
  EXPECT_GT(inked, 200);
  EXPECT_TRUE(rasterizer_->render("", 24, 0).empty());
}

TEST_F(TextTest, WrapsAtTheGivenWidthAndAtNewlines) {
  const int line = rasterizer_->lineHeight(24);
  const TextBitmap one = rasterizer_->render("看广告视频 继续游戏", 24, 0);
  // Two thirds of the unwrapped width cannot hold the line, so it must break. The width of 0 above
  // sets no limit.
  const TextBitmap wrapped = rasterizer_->render("看广告视频 继续游戏", 24, one.width * 2 / 3);
  EXPECT_LE(one.height, line + 2);
  EXPECT_GE(wrapped.height, 2 * line - 2);
  EXPECT_LE(wrapped.width, one.width * 2 / 3);
  EXPECT_GE(rasterizer_->render("第一行\n第二行", 24, 0).height, 2 * line - 2);
}

TEST(Utf8, DecodesAndRejects) {
  std::vector<char32_t> codes;
  ASSERT_TRUE(decodeUtf8("a关\xF0\x9F\x8F\x80", codes));
  EXPECT_EQ(codes, (std::vector<char32_t>{U'a', U'关', U'\U0001F3C0'}));
  // In order: a continuation byte alone, a three-byte sequence cut short, a lead byte without its
  // continuation, and a five-byte form that UTF-8 does not allow.
  for (const char* bad : {"\x80", "\xE5\x85", "\xC3\x28", "\xF8\x88\x80\x80\x80"}) {
    EXPECT_FALSE(decodeUtf8(bad, codes)) << bad;
  }
}

}  // namespace
}  // namespace frontend
