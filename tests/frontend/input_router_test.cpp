/*
 * Feeds hand-made SDL events to the router and checks who receives them: the pause menu first,
 * then an open host screen, then the game. Input for the game goes into the app and shows in
 * app.input() only after the next frame, so these tests send events, run a frame and then look.
 * Menu, mute and fullscreen keys go to callbacks instead. A false result from handle means the run
 * should end.
 */
#include "frontend/input/input_router.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/app.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/host/host_screens.h"
#include "frontend/ui/pause_menu.h"

namespace frontend {
namespace {

// Shows whatever state a test sets and records the actions it is given, without reacting: the
// screen stays open after a button is clicked.
class FakeHost : public HostScreens {
 public:
  HostScreenState state;
  std::vector<HostAction> actions;
  HostScreenState screen() const override { return state; }
  void act(HostAction action) override { actions.push_back(action); }
};

// SDL_Event is a union, so the type decides which member may be filled: `motion` for a move,
// `button` for a press or release. For a move the button argument has no effect.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// A 540 x 960 window showing the game in full: window pixel (x, y) is screen (2x, 1920 - 2y).
class InputRouterTest : public testing::Test {
 protected:
  // The router takes the app, the host and the view, so it is declared after them: members are
  // built in this order and destroyed in reverse.
  engine::App app;
  FakeHost host;
  HostScreenView view;
  InputRouter router{app, &host, &view};
  Viewport viewport{0, 0, 540, 960};

  bool send(const SDL_Event& e) { return router.handle(e, viewport); }
  void frame() { app.frame(1.0f / 60.0f); }
};

TEST_F(InputRouterTest, TheLeftButtonIsThePrimaryPointer) {
  // Window y counts down from the top, screen y up from the bottom: (270, 900) becomes (540, 1920
  // - 1800) = (540, 120).
  send(mouse(SDL_MOUSEBUTTONDOWN, 270, 900));
  frame();
  EXPECT_TRUE(app.input().pointerPressed());
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(540, 120)), 1e-3f);

  send(mouse(SDL_MOUSEMOTION, 280, 600));
  frame();
  EXPECT_TRUE(app.input().pointerHeld());
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(560, 720)), 1e-3f);

  send(mouse(SDL_MOUSEBUTTONUP, 290, 100));
  frame();
  EXPECT_TRUE(app.input().pointerReleased());
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(580, 1720)), 1e-3f);
  // The router's own pointer is in screen coordinates too and stays where the button was let go.
  EXPECT_LT(glm::distance(*router.pointer(), engine::vec2(580, 1720)), 1e-3f);
}

TEST_F(InputRouterTest, AFlickWithinOneFrameStillPlaysOutOverThree) {
  // Press, two moves and the release all arrive before the next frame.
  send(mouse(SDL_MOUSEBUTTONDOWN, 270, 900));
  send(mouse(SDL_MOUSEMOTION, 270, 800));
  send(mouse(SDL_MOUSEMOTION, 270, 600));
  send(mouse(SDL_MOUSEBUTTONUP, 270, 500));
  frame();
  EXPECT_TRUE(app.input().pointerPressed());
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(540, 120)), 1e-3f)
      << "the press where it happened";
  // Both moves have merged into the later one: window y 600 gives 1920 - 1200 = 720, and the stop
  // at 800 is never seen. The release waits for the next frame, so the game gets a frame in which
  // the pointer is held and has moved.
  frame();
  EXPECT_TRUE(app.input().pointerHeld()) << "the swipe moves before it ends";
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(540, 720)), 1e-3f);
  frame();
  EXPECT_TRUE(app.input().pointerReleased());
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(540, 920)), 1e-3f);
  // The release is reported for one frame only.
  frame();
  EXPECT_FALSE(app.input().pointerReleased());
}

TEST_F(InputRouterTest, ASlowDragIsNotHeldBack) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 270, 900));
  frame();
  send(mouse(SDL_MOUSEMOTION, 270, 800));
  frame();
  send(mouse(SDL_MOUSEMOTION, 270, 700));
  // The press and a first move have already had frames of their own, so this move and the release
  // needn't be spread out: one frame ends the drag at 1920 - 1300 = 620.
  send(mouse(SDL_MOUSEBUTTONUP, 270, 650));
  frame();
  EXPECT_TRUE(app.input().pointerReleased()) << "later moves share the frame with the release";
  EXPECT_LT(glm::distance(app.input().pointerPosition(), engine::vec2(540, 620)), 1e-3f);
}

TEST_F(InputRouterTest, OtherButtonsDoNotTouch) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 270, 900, SDL_BUTTON_RIGHT));
  frame();
  EXPECT_FALSE(app.input().pointerPressed());
}

TEST_F(InputRouterTest, BackspaceIsTheBackKeyAndEscapeOrPTheMenuKey) {
  int menuKeys = 0;
  router.onMenuKey = [&] { ++menuKeys; };
  send(key(SDLK_BACKSPACE));
  frame();
  EXPECT_TRUE(app.input().backPressed());
  send(key(SDLK_ESCAPE));
  // Escape and P count once each. The two auto-repeats and the space bar must do nothing, which
  // leaves 2 menu keys and no back key in this frame.
  send(key(SDLK_p));
  send(key(SDLK_ESCAPE, 1));  // auto-repeat of a held key
  send(key(SDLK_BACKSPACE, 1));
  send(key(SDLK_SPACE));
  frame();
  EXPECT_FALSE(app.input().backPressed()) << "the menu's keys are not the phone's back key";
  EXPECT_EQ(menuKeys, 2);
}

TEST_F(InputRouterTest, AnOpenPauseMenuTakesClicksAndTheBackKeyOverAHostScreen) {
  PauseMenu menu;
  menu.open();
  router.setMenu(&menu);
  std::vector<PauseAction> acted;
  router.onMenuAction = [&](PauseAction a) { acted.push_back(a); };
  // The login sheet is open underneath, so a click or key that got past the menu would show up in
  // host.actions.
  host.state = {HostScreenKind::Login, 0};
  // Turns canvas points into window pixels, the reverse of the router's mapping: halve x, and
  // halve the distance from the top for y.
  auto click = [&](engine::vec2 canvas, engine::vec2 releaseAt) {  // canvas = screen here
    send(mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(canvas.x / 2),
               static_cast<int>((1920 - canvas.y) / 2)));
    send(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(releaseAt.x / 2),
               static_cast<int>((1920 - releaseAt.y) / 2)));
  };
  const auto buttons = PauseView::buttons(app.canvasSize(), menu.choices());
  const engine::vec2 music = buttons[4].rect.center();
  // Pins the index used above: if the menu's order changes, the test stops here instead of
  // clicking another button.
  ASSERT_EQ(buttons[4].action, PauseAction::Music);
  click(music, music);
  click(music, buttons[0].rect.center());  // slid off onto another button: nothing
  click({20, 20}, {20, 20});               // the dimmed game around the panel: nothing
  send(key(SDLK_BACKSPACE));
  frame();
  // Music comes from the one click that began and ended on its button, Resume from Backspace,
  // which closes the menu rather than going back in the game.
  EXPECT_EQ(acted, (std::vector<PauseAction>{PauseAction::Music, PauseAction::Resume}));
  EXPECT_TRUE(host.actions.empty()) << "the sheet under the menu sees nothing";
  EXPECT_FALSE(app.input().pointerPressed());
  EXPECT_FALSE(app.input().backPressed());
}

TEST_F(InputRouterTest, MMutesAndF11OrAltEnterSwitchFullscreen) {
  int mutes = 0;
  int fullscreens = 0;
  router.onMuteKey = [&] { ++mutes; };
  router.onFullscreenKey = [&] { ++fullscreens; };
  send(key(SDLK_m));
  send(key(SDLK_m, 1));  // held down: once
  send(key(SDLK_F11));
  send(key(SDLK_RETURN, 0, KMOD_LALT));
  send(key(SDLK_KP_ENTER, 0, KMOD_RALT));
  send(key(SDLK_RETURN));  // Enter alone is no switch
  // Read before any frame has run: these callbacks are called while the event is being handled.
  // The three switches are F11 and Enter with either Alt key, the keypad's Enter included.
  EXPECT_EQ(mutes, 1);
  EXPECT_EQ(fullscreens, 3);
  frame();
  EXPECT_FALSE(app.input().backPressed());
}

TEST_F(InputRouterTest, AHostScreenTakesClicksAndTheBackKey) {
  host.state = {HostScreenKind::Login, 0};
  const engine::vec2 login =
      HostScreenView::buttons(host.state)[0].rect.center();  // canvas = screen here
  const int wx = static_cast<int>(login.x / 2);
  const int wy = static_cast<int>((1920 - login.y) / 2);
  send(mouse(SDL_MOUSEBUTTONDOWN, wx, wy));
  send(mouse(SDL_MOUSEBUTTONUP, wx, wy));
  send(key(SDLK_BACKSPACE));
  frame();
  EXPECT_FALSE(app.input().pointerPressed()) << "the game under the sheet sees nothing";
  EXPECT_FALSE(app.input().backPressed());
  // The click gives the confirm action and Backspace the screen's back action, which for the login
  // is to cancel.
  EXPECT_EQ(host.actions,
            (std::vector<HostAction>{HostAction::LoginConfirm, HostAction::LoginCancel}));
}

TEST_F(InputRouterTest, ASwipeStartedInTheGameEndsInTheGame) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 270, 900));
  frame();
  // Whoever got the press gets the release. Were it sent to the video instead, the game would go
  // on seeing a held pointer.
  host.state = {HostScreenKind::Video, 5};  // a video opens mid-swipe
  send(mouse(SDL_MOUSEBUTTONUP, 270, 500));
  frame();
  EXPECT_TRUE(app.input().pointerReleased()) << "the game's press must not stay held";
  EXPECT_TRUE(host.actions.empty());
}

// Both ways SDL announces the end, a quit event and a window's close event, must return false; an
// ordinary key returns true and the run goes on.
TEST_F(InputRouterTest, ClosingTheWindowEndsTheRun) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(send(quit));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_FALSE(send(close));
  EXPECT_TRUE(send(key(SDLK_a)));
}

}  // namespace
}  // namespace frontend
