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

TEST(TextCache, KeepsTheInkedPartOfTheBoxAndWhereItSits) {
  const auto desktop = probe::offscreenDesktop(64, 64);
  ASSERT_NE(desktop, nullptr);
  BoxSource source;
  TextCache cache(source);

  const TextTexture* middle = cache.get("middle", 10, 0, engine::TextAlign::Left);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->boxWidth, 12);
  EXPECT_EQ(middle->boxHeight, 8);
  EXPECT_EQ(middle->left, 3);
  EXPECT_EQ(middle->top, 1);
  ASSERT_EQ(middle->width, 5);
  ASSERT_EQ(middle->height, 5);
  const auto m = texels(*middle);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool inked = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      EXPECT_EQ(m[static_cast<std::size_t>(y * 5 + x)], inked ? 200 : 0) << x << "," << y;
    }
  }

  // Against the box's left and bottom edges there is no blank texel to keep.
  const TextTexture* corner = cache.get("corner", 10, 0, engine::TextAlign::Left);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(corner->left, 0);
  EXPECT_EQ(corner->top, 6);
  ASSERT_EQ(corner->width, 2);
  ASSERT_EQ(corner->height, 2);
  EXPECT_EQ(texels(*corner), (std::vector<std::uint8_t>{0, 0, 90, 0}));

  EXPECT_EQ(cache.get("blank", 10, 0, engine::TextAlign::Left), nullptr) << "nothing to draw";
}

}  // namespace
}  // namespace frontend
