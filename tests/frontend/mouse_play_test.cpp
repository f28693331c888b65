// A player's mouse swipe, as SDL delivers it, reaches the shooter through the input router and
// scores: the pointer path a person uses is the one the game plays with.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/bootstrap.h"
#include "app/sim/bot.h"
#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "frontend/input/input_router.h"

namespace frontend {
namespace {

// The window is the reference size, so a window pixel is a screen pixel (y flipped).
constexpr int kW = 1080;
constexpr int kH = 1920;

SDL_Event mouse(Uint32 type, engine::vec2 screen) {
  SDL_Event e{};
  e.type = type;
  const int x = static_cast<int>(std::lround(screen.x));
  const int y = static_cast<int>(std::lround(static_cast<float>(kH) - screen.y));
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(MousePlay, AFlickOfTheMouseScoresABasket) {
  const auto dir =
      std::filesystem::path(testing::TempDir()) / ("mouse-play-" + std::to_string(getpid()));
  {
    hoops::LaunchOptions launch;
    launch.dataDir = dir;
    hoops::Game game(launch);
    engine::App& app = game.app();
    ASSERT_TRUE(game.open("game"));
    InputRouter router(app, nullptr, nullptr);
    const Viewport window{0, 0, kW, kH};
    auto frame = [&] { game.frame(1.0f / 60.0f); };
    for (int i = 0; i < 90; ++i) frame();  // the court settles, the ball is in hand

    // Where a player would press and let go, worked out the way the runner's bot sees the screen.
    sim::Bot eye(app);
    const auto plan = eye.plan(false);
    ASSERT_TRUE(plan) << "no scoring swipe from the first position";

    router.handle(mouse(SDL_MOUSEBUTTONDOWN, plan->press), window);
    frame();
    for (int f = 1; f <= plan->swipeFrames; ++f) {
      const float t = static_cast<float>(f) / static_cast<float>(plan->swipeFrames + 1);
      router.handle(mouse(SDL_MOUSEMOTION,
                          plan->press + (plan->release - plan->press) * t + engine::vec2(0, 2)),
                    window);
      frame();
    }
    router.handle(mouse(SDL_MOUSEBUTTONUP, plan->release), window);
    for (int i = 0; i < 180; ++i) frame();

    engine::GameObject* score = app.find("scoreLabel");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getComponent<engine::Text>()->text(), "当前分数:1");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace frontend
