/*
 * Checks how an event becomes one line of text, how many lines the overlay keeps, and how a key
 * press shows and hides it. The overlay and the input router do not know each other: the router's
 * onDebugKey callback joins them.
 */
#include "frontend/desktop/event_overlay.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/app/app.h"
#include "frontend/input/input_router.h"

namespace {

using frontend::EventOverlay;

TEST(EventOverlayTest, KeepsTheNewestEventsOneLineEach) {
  EventOverlay overlay;
  for (int i = 0; i < 20; ++i)
    overlay.onEvent(i * 0.5, i, "sound", {{"clip", "c" + std::to_string(i)}});
  // Events c0 to c19 go in half a second apart; c4 to c19 remain, which makes 16 lines with the
  // oldest in front.
  ASSERT_EQ(overlay.lines().size(), EventOverlay::kLines);
  EXPECT_EQ(overlay.lines().back(), "   9.50 sound c19");
  EXPECT_EQ(overlay.lines().front(), "   2.00 sound c4");
}

TEST(EventOverlayTest, FormatsValuesFlattensLinesAndCutsWholeCharacters) {
  EXPECT_EQ(EventOverlay::format(1.25, "active", {{"obj", "comboPanel"}, {"on", true}}),
            "   1.25 active comboPanel true");
  EXPECT_EQ(EventOverlay::format(0, "text", {{"obj", "m"}, {"text", "观看一段视频，\n继续"}}),
            "   0.00 text m 观看一段视频， 继续");
  const std::string longText(200, 'x');
  const std::string cut = EventOverlay::format(0, "log", {{"text", "关" + longText}});
  // The ellipsis is added after the cut, so a shortened line may pass kLineBytes by the bytes of
  // that one character.
  EXPECT_LE(cut.size(), EventOverlay::kLineBytes + std::string("…").size());
  EXPECT_EQ(cut.substr(cut.size() - std::string("…").size()), "…");

  // "   0.00 text " is 13 bytes; with 57 more the cut at 72 falls inside the first 关 (bytes
  // 70..72), so the whole character goes rather than a broken half of it.
  const std::string prefix = "   0.00 text " + std::string(57, 'a');
  EXPECT_EQ(EventOverlay::format(0, "text", {{"text", std::string(57, 'a') + "关关关关"}}),
            prefix + "…");
}

TEST(EventOverlayTest, StartsHiddenAndF3TogglesIt) {
  engine::App app;
  EventOverlay overlay;
  EXPECT_FALSE(overlay.visible());
  frontend::InputRouter router(app, nullptr, nullptr);
  router.onDebugKey = [&] { overlay.toggle(); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F3;
  EXPECT_TRUE(router.handle(key, {}));
  EXPECT_TRUE(overlay.visible());
  key.key.repeat = 1;  // a held key does not flicker it
  router.handle(key, {});
  EXPECT_TRUE(overlay.visible());
  key.key.repeat = 0;
  // With the repeat flag cleared the same event counts as a new press, so the overlay is hidden
  // again.
  router.handle(key, {});
  EXPECT_FALSE(overlay.visible());
}

}  // namespace
