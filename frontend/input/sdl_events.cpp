// The desktop's half of InputRouter: SDL's window, mouse and key events.
#include <SDL2/SDL.h>

#include "engine/app/app.h"
#include "frontend/input/input_router.h"

namespace frontend {

// Returns false on quit or window close and true for everything else, including events it ignores.
bool InputRouter::handle(const SDL_Event& e, const Viewport& viewport) {
  auto toScreen = [&](int x, int y) {
    return windowToScreen({static_cast<float>(x), static_cast<float>(y)}, viewport,
                          app_.screenSize());
  };
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
      // While a press is held the pointer stays known, because the captured mouse keeps reporting
      // positions beyond the window.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && route_ == Route::None) pointer_.reset();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Other buttons are ignored, so a right click during a left drag neither ends nor restarts
      // it.
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Keep receiving the release when the player lets go outside the window.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_TRUE);
        press(toScreen(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      move(toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Capture needs SDL's video subsystem; without it the release is still routed.
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_CaptureMouse(SDL_FALSE);
        release(toScreen(e.button.x, e.button.y));
      }
      break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-downs; letting them through would flip the toggles below
      // over and over, opening and closing the menu on one long Escape.
      if (e.key.repeat != 0) break;
      if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK) back();
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_p) && onMenuKey) onMenuKey();
      if (e.key.keysym.sym == SDLK_F3 && onDebugKey) onDebugKey();
      if (e.key.keysym.sym == SDLK_m && onMuteKey) onMuteKey();
      if (e.key.keysym.sym == SDLK_n && onMusicKey) onMusicKey();
      // KMOD_ALT matches either Alt key, and Enter without Alt does nothing here.
      if ((e.key.keysym.sym == SDLK_F11 ||
           ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT))) &&
          onFullscreenKey)
        onFullscreenKey();
      break;
    default:
      break;
  }
  return true;
}

}  // namespace frontend
