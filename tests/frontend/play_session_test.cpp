// The desktop's pause: the pause menu, a window out of the player's way, or a host screen over
// the game, holds game time, the sounds and the store still, and the game resumes where it was;
// the menu's buttons do what they say.
#include "frontend/desktop/play_session.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/prefs/preference_store.h"
#include "engine/scene/scene.h"
#include "frontend/host/host_screens.h"
#include "frontend/render/frame_renderer.h"
#include "frontend/ui/pause_view.h"
#include "tests/support/temp_dir.h"

namespace frontend {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A host whose screen the test puts up and takes down; it counts the time it was given.
class FakeHost : public HostScreens {
 public:
  HostScreenState screen() const override { return {kind, 0}; }
  void act(HostAction) override {}
  void advance(float dt) override { advanced += dt; }
  HostScreenKind kind = HostScreenKind::None;
  double advanced = 0;
};

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void keyDown(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  push(e);
}

/// Counts the texts it is asked to draw, and draws them as they are.
class CountingTranslation : public engine::Translation {
 public:
  std::string_view translate(std::string_view text) override {
    ++asked;
    return text;
  }
  int asked = 0;
};

void windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class PlaySessionTest : public testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<engine::App>(engine::AppOptions{dir_.path()});
    app_->registerScene("empty",
                        [](engine::Scene& s) { s.create("cam").addComponent<engine::Camera>(); });
    ASSERT_TRUE(app_->loadSceneNow("empty"));
    DesktopOptions options;
    options.window = {270, 480, true, false};  // SDL's dummy audio device plays along
    options.english = &english_;
    std::string error;
    desktop_ = Desktop::create(options, error);
    ASSERT_NE(desktop_, nullptr) << error;
    run_.app = app_.get();
    run_.host = &host_;
  }
  void TearDown() override {
    desktop_.reset();
    app_.reset();
  }
  /// Steps `n` frames; the game time they added.
  double steps(PlaySession& session, int n) {
    const double before = app_->time().time();
    for (int i = 0; i < n; ++i) EXPECT_TRUE(session.step(kFrame));
    return app_->time().time() - before;
  }

  /// A left click at `canvasPoint` (canvas units), as the window's mouse would give it.
  void clickAt(engine::vec2 canvasPoint) {
    const Viewport v = desktop_->window().viewport();
    const engine::vec2 canvas = app_->canvasSize();
    SDL_Event e{};
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = v.x + static_cast<int>(canvasPoint.x / canvas.x * static_cast<float>(v.width));
    e.button.y =
        v.y + static_cast<int>((1 - canvasPoint.y / canvas.y) * static_cast<float>(v.height));
    e.type = SDL_MOUSEBUTTONDOWN;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    push(e);
  }
  /// Clicks the open menu's button for `action`.
  void clickButton(PauseAction action) {
    for (const PauseView::Button& b : PauseView::buttons(app_->canvasSize(), desktop_->choices())) {
      if (b.action == action) return clickAt(b.rect.center());
    }
    ADD_FAILURE() << "no button for action " << static_cast<int>(action);
  }

  CountingTranslation english_;
  testing_support::TempDir dir_;
  std::unique_ptr<engine::App> app_;
  std::unique_ptr<Desktop> desktop_;
  FakeHost host_;
  DesktopRun run_;
};

TEST_F(PlaySessionTest, WindowAwayHoldsTheGameStillUnderTheMenuAndItResumesWhereItWas) {
  PlaySession session(*desktop_, run_);
  EXPECT_NEAR(steps(session, 10), 10 * kFrame, 1e-6);
  ASSERT_TRUE(desktop_->audible());

  // Each way the window leaves the player, and the way it comes back.
  const std::pair<SDL_WindowEventID, SDL_WindowEventID> aways[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
      {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
  };
  for (const auto& [leave, back] : aways) {
    SCOPED_TRACE(leave);
    app_->prefs().setInt("Best", static_cast<int>(leave));
    const std::int64_t frames = app_->time().frameCount();
    windowEvent(leave);
    EXPECT_EQ(steps(session, 30), 0.0);
    EXPECT_TRUE(session.paused());
    EXPECT_EQ(app_->time().frameCount(), frames) << "no frames while away";
    EXPECT_TRUE(desktop_->soundPaused());
    EXPECT_FALSE(app_->prefs().dirty()) << "the store was flushed on the way out";
    EXPECT_EQ(engine::PreferenceStore(dir_.path() / "prefs.sqlite").getInt("Best", 0),
              static_cast<int>(leave));

    // Back at the window, the game waits under the menu for the player to resume it.
    windowEvent(back);
    EXPECT_EQ(steps(session, 5), 0.0);
    EXPECT_TRUE(session.menuOpen());
    keyDown(SDLK_ESCAPE);
    EXPECT_NEAR(steps(session, 5), 5 * kFrame, 1e-6) << "no catching up on the time away";
    EXPECT_FALSE(session.paused());
    EXPECT_FALSE(desktop_->soundPaused());
  }
  EXPECT_EQ(host_.advanced, 0.0) << "no host screen was up";
}

TEST_F(PlaySessionTest, EscapeAndPOpenAndCloseTheMenu) {
  PlaySession session(*desktop_, run_);
  for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_p}) {
    SCOPED_TRACE(sym);
    keyDown(sym);
    EXPECT_EQ(steps(session, 3), 0.0);
    EXPECT_TRUE(session.menuOpen());
    EXPECT_TRUE(desktop_->soundPaused());
    keyDown(sym);
    EXPECT_NEAR(steps(session, 3), 3 * kFrame, 1e-6);
    EXPECT_FALSE(session.menuOpen());
  }
}

TEST_F(PlaySessionTest, HostScreensHoldTheGameWhileTheirOwnClockRuns) {
  PlaySession session(*desktop_, run_);
  steps(session, 3);
  for (HostScreenKind kind :
       {HostScreenKind::Login, HostScreenKind::Video, HostScreenKind::ExitConfirm}) {
    host_.kind = kind;
    host_.advanced = 0;
    EXPECT_EQ(steps(session, 45), 0.0);
    EXPECT_TRUE(session.paused());
    EXPECT_NEAR(host_.advanced, 45 * kFrame, 1e-6) << "a rewarded video keeps counting down";
    host_.kind = HostScreenKind::None;
    EXPECT_NEAR(steps(session, 2), 2 * kFrame, 1e-6);
    EXPECT_FALSE(session.paused());
  }
}

TEST_F(PlaySessionTest, TheMenuIsDrawnOverAnUnfocusedWindow) {
  PlaySession session(*desktop_, run_);
  auto colourAt = [&](engine::vec2 canvasPoint) {
    const FrameTarget& t = desktop_->renderer().target();
    const std::vector<std::uint8_t> pixels = t.readPixels();
    const engine::vec2 canvas = app_->canvasSize();
    const int x = static_cast<int>(canvasPoint.x / canvas.x * static_cast<float>(t.width()));
    const int y = static_cast<int>((1 - canvasPoint.y / canvas.y) * static_cast<float>(t.height()));
    const std::size_t i = (static_cast<std::size_t>(y) * t.width() + x) * 4;
    return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  // Beside the caption, inside the resume button.
  const engine::Rect button = PauseView::buttons(app_->canvasSize(), desktop_->choices())[0].rect;
  const engine::vec2 onButton{button.min.x + 30, button.center().y};
  steps(session, 2);
  const auto playing = colourAt(onButton);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  steps(session, 2);
  const auto paused = colourAt(onButton);
  EXPECT_GT(paused[0], 150);
  EXPECT_LT(paused[2], 60) << "the menu's orange resume button";
  EXPECT_NE(paused, playing);
  // A click in the window is the player back at it, but only the button resumes the game.
  clickAt({20, 20});
  EXPECT_EQ(steps(session, 1), 0.0);
  clickButton(PauseAction::Resume);
  EXPECT_NEAR(steps(session, 1), kFrame, 1e-6);
  EXPECT_FALSE(session.paused());
}

TEST_F(PlaySessionTest, TheMenusButtonsDoWhatTheySay) {
  PlaySession session(*desktop_, run_);
  int changes = 0;
  desktop_->onChoicesChanged = [&] { ++changes; };
  keyDown(SDLK_ESCAPE);
  steps(session, 1);
  ASSERT_TRUE(session.menuOpen());
  const PauseChoices start = desktop_->choices();
  ASSERT_TRUE(start.sound && start.music && !start.english && start.volume == 1.0f);
  ASSERT_EQ(start.fullscreen, false);

  const struct {
    PauseAction press;
    std::function<bool()> done;
    const char* what;
  } cases[] = {
      {PauseAction::Sound, [&] { return !desktop_->audible() && !desktop_->choices().sound; },
       "sound off"},
      {PauseAction::Sound, [&] { return desktop_->audible(); }, "sound on again"},
      {PauseAction::Quieter, [&] { return desktop_->choices().volume == 0.8f; }, "a step down"},
      {PauseAction::Louder, [&] { return desktop_->choices().volume == 1.0f; }, "a step up"},
      {PauseAction::Louder, [&] { return desktop_->choices().volume == 1.0f; }, "full stays"},
      {PauseAction::Music, [&] { return !desktop_->musicOn(); }, "music off"},
      {PauseAction::Fullscreen, [&] { return desktop_->window().fullscreen(); }, "fullscreen"},
      {PauseAction::Fullscreen, [&] { return !desktop_->window().fullscreen(); }, "windowed"},
      {PauseAction::Language, [&] { return desktop_->choices().english; }, "English"},
  };
  for (const auto& c : cases) {
    clickButton(c.press);
    EXPECT_EQ(steps(session, 1), 0.0) << c.what << ": the menu stays up";
    EXPECT_TRUE(c.done()) << c.what;
  }
  EXPECT_EQ(changes, 8) << "each change but the step past full is told, to be kept";
  // English: the menu's own texts now go through the English table.
  english_.asked = 0;
  steps(session, 1);
  EXPECT_GT(english_.asked, 5);

  // Quit asks the game, as the phone's back key does; the game runs to hear it.
  bool backHeard = false;
  run_.frame = [&](float dt) {
    app_->frame(dt);
    backHeard = backHeard || app_->input().backPressed();
  };
  clickButton(PauseAction::Quit);
  steps(session, 1);
  EXPECT_FALSE(session.menuOpen());
  EXPECT_TRUE(backHeard);
  EXPECT_FALSE(app_->quitRequested()) << "nothing ends without the game's confirmation";
}

}  // namespace
}  // namespace frontend
