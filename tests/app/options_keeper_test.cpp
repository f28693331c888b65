// The player's choices in the pause menu reach the options file as they are made, and the next
// start opens the window with them.
#include "app/hoops/options_keeper.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "app/hoops/options_file.h"
#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/translation.h"
#include "frontend/desktop/desktop.h"
#include "frontend/desktop/play_session.h"
#include "frontend/ui/pause_view.h"
#include "tests/support/temp_dir.h"

namespace {

using frontend::PauseAction;
using testing_support::TempDir;

// The program name goes in first, as in a real argv. Arguments that do not parse to a command line
// make std::get throw, which fails the test.
hoops::DesktopCommandLine commandLine(std::vector<const char*> args) {
  args.insert(args.begin(), "hoops");
  auto parsed = hoops::parseDesktopCommandLine(static_cast<int>(args.size()), args.data());
  return std::get<hoops::DesktopCommandLine>(parsed);
}

// Gives the desktop a translation to switch on without depending on the real table; the returned
// view points into the caller's text.
class Untranslated : public engine::Translation {
 public:
  std::string_view translate(std::string_view text) override { return text; }
};

// SDL_PushEvent copies the event and returns 1 only when it was queued. A failed ASSERT leaves
// just this function, so the calling test carries on.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

/// A left click on the open pause menu's button for `action`.
void click(const frontend::Desktop& desktop, const engine::App& app, PauseAction action) {
  const frontend::Viewport v = desktop.window().viewport();
  const engine::vec2 canvas = app.canvasSize();
  for (const auto& b : frontend::PauseView::buttons(canvas, desktop.choices())) {
    if (b.action != action) continue;
    // The button's centre is in canvas units with y growing upwards, while the mouse position is
    // in window pixels with y growing downwards. A centre at a quarter of the canvas height
    // therefore lands three quarters down the viewport, and the viewport's own offset is added
    // last.
    const engine::vec2 at = b.rect.center();
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = v.x + static_cast<int>(at.x / canvas.x * static_cast<float>(v.width));
    e.button.y = v.y + static_cast<int>((1 - at.y / canvas.y) * static_cast<float>(v.height));
    e.type = SDL_MOUSEBUTTONDOWN;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
    return;
  }
  ADD_FAILURE() << "no such button";
}

TEST(OptionsKeeperTest, AChoiceMadeInTheMenuIsKeptAtOnceAndOpensTheNextWindow) {
  const TempDir dir;
  const auto file = dir.path() / "hoops" / "options.json";
  engine::App app(engine::AppOptions{dir.path() / "data"});
  app.registerScene("empty",
                    [](engine::Scene& s) { s.create("cam").addComponent<engine::Camera>(); });
  ASSERT_TRUE(app.loadSceneNow("empty"));
  const hoops::DesktopCommandLine cl = commandLine({"--size", "270x480"});
  {
    // The keeper, the desktop and the session live only in this block, so the second start below
    // shares nothing with them but the file.
    hoops::OptionsKeeper keeper(file, cl);
    frontend::DesktopOptions options = cl.desktop;
    // Saved choices have to be in the options before the desktop is created from them.
    keeper.applyTo(options);
    Untranslated english;
    options.english = &english;
    std::string error;
    auto desktop = frontend::Desktop::create(options, error);
    ASSERT_NE(desktop, nullptr) << error;
    // The callback refers to the keeper and the desktop by reference; the keeper is declared first
    // and so outlives the desktop that calls it.
    desktop->onChoicesChanged = [&] { keeper.keep(*desktop); };
    frontend::DesktopRun run;
    run.app = &app;
    frontend::PlaySession session(*desktop, run);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    // The menu opens only when a step handles the Escape key, and the clicks need it open.
    push(escape);
    ASSERT_TRUE(session.step(1.0f / 60.0f));
    ASSERT_TRUE(session.menuOpen());
    for (PauseAction a :
         {PauseAction::Music, PauseAction::Quieter, PauseAction::Quieter, PauseAction::Language}) {
      // One step per click lets each choice take effect before the next button is looked up from
      // the current choices.
      click(*desktop, app, a);
      ASSERT_TRUE(session.step(1.0f / 60.0f));
    }
    // Still playing: the file already holds the choices, as a crash now would leave it.
    const hoops::PlayerOptions kept = hoops::loadPlayerOptions(file);
    EXPECT_FALSE(kept.music);
    // Two Quieter steps lead to 0.6; the comparison allows for the rounding of float steps.
    EXPECT_FLOAT_EQ(kept.volume, 0.6f);
    EXPECT_TRUE(kept.english);
    EXPECT_TRUE(kept.sound);
    EXPECT_EQ(kept.windowWidth, 0) << "--size is for its run only";
  }
  // The next start, without --lang or --size.
  const hoops::DesktopCommandLine plain = commandLine({});
  const hoops::OptionsKeeper next(file, plain);
  frontend::DesktopOptions options = plain.desktop;
  // With no flags given, what differs from the defaults here can only come from the file.
  next.applyTo(options);
  EXPECT_FALSE(options.music);
  EXPECT_FLOAT_EQ(options.volume, 0.6f);
  EXPECT_TRUE(options.englishOn);
  // The file stores sound on, the desktop takes mute, so the value is inverted on its way.
  EXPECT_FALSE(options.mute);
}

}  // namespace
