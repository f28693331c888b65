// Opens the real game window on the X server the test runs under (a virtual one of a given
// size, started by the test's command) and checks that window and title bar lie on the screen.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/desktop/window.h"

namespace frontend {
namespace {

TEST(WindowOnScreenTest, TheDefaultWindowLiesWhollyOnTheScreen) {
  std::string error;
  const auto window = Window::open(WindowOptions{}, error);
  ASSERT_TRUE(window) << error;
  SDL_Window* sdl = SDL_GL_GetCurrentWindow();
  ASSERT_NE(sdl, nullptr);
  SDL_Rect screen{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(sdl, &x, &y);
  const engine::vec2 size = window->size();
  EXPECT_GE(x, screen.x);
  EXPECT_GE(y, screen.y);
  EXPECT_LE(x + static_cast<int>(size.x), screen.x + screen.w);
  EXPECT_LE(y + static_cast<int>(size.y), screen.y + screen.h);
  EXPECT_NEAR(size.x / size.y, Viewport::kWidestAspect, 0.005f) << "the game fills it";
}

}  // namespace
}  // namespace frontend
