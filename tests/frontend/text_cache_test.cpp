// Text textures hold only the inked part of the rendered box (with a blank texel around it),
// and say where that part sits in the box, so labels draw where they did on fewer pixels.
#include "frontend/text/text_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/gl/gl.h"
#include "tests/frontend/picture_probe.h"

namespace frontend {
namespace {

// A 12 x 8 box with ink in columns 4-6 of rows 2-4, or in column 0 of row 7 (against two
// edges), or none.
class BoxSource : public TextSource {
 public:
  TextBitmap render(std::string_view text, int, int, engine::TextAlign) override {
    TextBitmap b{12, 8, std::vector<std::uint8_t>(96, 0)};
    if (text == "middle") {
      for (int y = 2; y <= 4; ++y) {
        for (int x = 4; x <= 6; ++x) b.alpha[static_cast<std::size_t>(y * 12 + x)] = 200;
      }
    } else if (text == "corner") {
      b.alpha[7 * 12] = 90;
    }
    return b;
  }
};

std::vector<std::uint8_t> texels(const TextTexture& t) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(t.width * t.height));
  glBindTexture(GL_TEXTURE_2D, t.texture.id());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, out.data());
  return out;
}

struct InkCase {
  const char* text;
  int left, top, width, height;
  std::vector<std::uint8_t> texels;
};

TEST(TextCache, KeepsTheInkedPartOfTheBoxAndWhereItSits) {
  const auto desktop = probe::offscreenDesktop(64, 64);
  ASSERT_NE(desktop, nullptr);
  BoxSource source;
  TextCache cache(source);
  const InkCase cases[] = {
      // clang-format off
      {"middle", 3, 1, 5, 5, {0,   0,   0,   0, 0,
                              0, 200, 200, 200, 0,
                              0, 200, 200, 200, 0,
                              0, 200, 200, 200, 0,
                              0,   0,   0,   0, 0}},
      // clang-format on
      // Against the box's left and bottom edges there is no blank texel to keep.
      {"corner", 0, 6, 2, 2, {0, 0, 90, 0}},
  };
  for (const InkCase& c : cases) {
    const TextTexture* t = cache.get(c.text, 10, 0, engine::TextAlign::Left);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->boxWidth, 12) << c.text;
    EXPECT_EQ(t->boxHeight, 8) << c.text;
    EXPECT_EQ(t->left, c.left) << c.text;
    EXPECT_EQ(t->top, c.top) << c.text;
    ASSERT_EQ(t->width, c.width) << c.text;
    ASSERT_EQ(t->height, c.height) << c.text;
    EXPECT_EQ(texels(*t), c.texels) << c.text;
  }
  EXPECT_EQ(cache.get("blank", 10, 0, engine::TextAlign::Left), nullptr) << "nothing to draw";
}

}  // namespace
}  // namespace frontend
