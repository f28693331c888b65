#include "frontend/desktop/play_session.h"

#include <SDL2/SDL.h>

#include "engine/app/app.h"
#include "engine/prefs/preference_store.h"
#include "frontend/render/frame_renderer.h"

namespace frontend {

PlaySession::PlaySession(Desktop& desktop, const DesktopRun& run)
    : desktop_(desktop), run_(run), router_(*run.app, run.host, &desktop.hostView_) {
  desktop_.attach(run_);
  router_.onDebugKey = [this] { desktop_.events_.toggle(); };
  router_.onMuteKey = [this] { change(PauseAction::Sound); };
  router_.onMusicKey = [this] { change(PauseAction::Music); };
  router_.onFullscreenKey = [this] { change(PauseAction::Fullscreen); };
  router_.onMenuKey = [this] {
    if (menu_.isOpen()) {
      menu_.close();
    } else {
      menu_.open();
    }
  };
  router_.onMenuAction = [this](PauseAction action) { act(action); };
  router_.setMenu(&menu_);
}

PlaySession::~PlaySession() {
  if (paused_) desktop_.setSoundPaused(false);
  desktop_.detach(run_);
}

void PlaySession::noteWindowEvent(const SDL_Event& e) {
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    // A click in the window is the player there, even where no window manager moves focus.
    focused_ = true;
    return;
  }
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      menu_.open();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimized_ = true;
      menu_.open();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      menu_.open();
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    default:
      break;
  }
}

void PlaySession::act(PauseAction action) {
  switch (action) {
    case PauseAction::Resume:
      menu_.close();
      break;
    case PauseAction::Quit:
      // The phone's way out: the game asks whether to quit, as for the back key.
      menu_.close();
      router_.back();
      break;
    default:
      change(action);
      break;
  }
}

void PlaySession::setPaused(bool paused) {
  paused_ = paused;
  desktop_.setSoundPaused(paused);
  // The player may not come back: what the game wrote is made durable now.
  if (paused) run_.app->prefs().flush();
}

bool PlaySession::step(float dt) {
  bool open = true;
  desktop_.fitScreen(run_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    noteWindowEvent(e);
    open = router_.handle(e, desktop_.window().viewport()) && open;
  }
  if (!open) {
    run_.app->quit();
    return false;
  }
  const bool covered = run_.host && run_.host->screen().kind != HostScreenKind::None;
  if (const bool hold = menu_.isOpen() || away() || covered; hold != paused_) setPaused(hold);
  menu_.setChoices(desktop_.choices());
  desktop_.pointer_ = router_.pointer();
  if (paused_) {
    // A host screen in front of the player runs on; away from the player, or under the menu,
    // it waits too.
    if (run_.host && !away() && !menu_.isOpen()) run_.host->advance(dt);
    if (minimized_ || hidden_) return true;
    // Behind another window the player still sees the game and the menu it waits under.
    desktop_.render(run_, desktop_.pointer_, &menu_);
  } else {
    if (run_.frame) {
      run_.frame(dt);
    } else {
      run_.app->frame(dt);
    }
  }
  desktop_.window().present(desktop_.renderer().target());
  return !run_.app->quitRequested();
}

}  // namespace frontend
