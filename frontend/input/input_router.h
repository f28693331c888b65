#pragma once

#include <functional>
#include <optional>

#include "engine/math/math.h"
#include "frontend/input/viewport.h"
#include "frontend/ui/pause_view.h"

union SDL_Event;

namespace engine {
class App;
}

namespace frontend {

class HostScreens;
class HostScreenView;
class PauseMenu;

/// Turns a platform's pointer and back key into the engine's input: the primary pointer
/// (press, move, release in the engine's screen space) and the back key. On the desktop, SDL
/// events arrive through handle() (the left mouse button is the pointer, Backspace is the back
/// key, Escape and P the pause menu's); the browser calls the pointer operations itself.
/// While the pause menu is open, presses go to its buttons and the back key closes it; else,
/// while a host screen is up, presses and the back key go to that screen instead. A press
/// keeps its route until its release, so a swipe never ends half in the game. The game's pointer
/// events go straight to the app's input, which hands them to the game frame by frame.
class InputRouter {
 public:
  /// `host` and `view` may be null (no stand-in host screens).
  InputRouter(engine::App& app, HostScreens* host, HostScreenView* view)
      : app_(app), host_(host), view_(view) {}

  /// Handles one event with the game's area of the window at `viewport` (mouse units).
  /// Returns false when the player closed the window. Desktop only (frontend/input/sdl_events).
  bool handle(const SDL_Event& event, const Viewport& viewport);
  /// The primary pointer, in engine screen pixels, and the back key.
  void press(engine::vec2 screen);
  void move(engine::vec2 screen);
  void release(engine::vec2 screen);
  void back();
  /// The pause menu that takes the presses while it is open; null: none.
  void setMenu(PauseMenu* menu) { menu_ = menu; }
  /// The pointer in engine screen pixels while it is over the window.
  std::optional<engine::vec2> pointer() const { return pointer_; }

  /// Called on F3 (the debug overlay's switch); empty: the key does nothing.
  std::function<void()> onDebugKey;
  /// Called on M (sound on and off).
  std::function<void()> onMuteKey;
  /// Called on N (music on and off).
  std::function<void()> onMusicKey;
  /// Called on F11 and Alt+Enter (fullscreen on and off).
  std::function<void()> onFullscreenKey;
  /// Called on Escape and P (the pause menu up and down).
  std::function<void()> onMenuKey;
  /// Called with what a button of the open pause menu does, and with Resume on the back key.
  std::function<void(PauseAction)> onMenuAction;

 private:
  enum class Route { None, Game, Host, Menu };
  bool hostScreenUp() const;
  bool menuUp() const;

  engine::App& app_;
  HostScreens* host_;
  HostScreenView* view_;
  PauseMenu* menu_ = nullptr;
  Route route_ = Route::None;
  std::optional<engine::vec2> pointer_;
};

}  // namespace frontend
