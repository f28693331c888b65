/*
 * Steers one pointer gesture at a time to the open pause menu, else a visible host screen, else
 * the app's input. A press stores that choice in route_, and the matching release reads it back
 * instead of asking again what is on top. The back key uses the same order but asks afresh. Menu
 * and host view receive canvas coordinates, the game the unconverted screen point.
 */
#include "frontend/input/input_router.h"

#include "engine/app/app.h"
#include "engine/ui/ui_input.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/host/host_screens.h"
#include "frontend/ui/pause_menu.h"

namespace frontend {

bool InputRouter::hostScreenUp() const {
  // True implies both pointers are non-null, which is why press and back dereference them
  // unchecked.
  return host_ && view_ && host_->screen().kind != HostScreenKind::None;
}

bool InputRouter::menuUp() const { return menu_ && menu_->isOpen(); }

void InputRouter::press(engine::vec2 screen) {
  pointer_ = screen;
  if (route_ != Route::None) return;  // a second press before the release: ignore
  if (menuUp()) {
    route_ = Route::Menu;
    menu_->press(engine::ui::screenToCanvas(app_, screen), app_.canvasSize());
  } else if (hostScreenUp()) {
    route_ = Route::Host;
    view_->press(host_->screen(), engine::ui::screenToCanvas(app_, screen), app_.canvasSize());
  } else {
    route_ = Route::Game;
    app_.input().press(screen);
  }
}

void InputRouter::move(engine::vec2 screen) {
  pointer_ = screen;
  // The view hears moves on every route, the game only those between its own press and release.
  if (view_) view_->move(engine::ui::screenToCanvas(app_, screen));
  if (route_ == Route::Game) app_.input().move(screen);
}

void InputRouter::release(engine::vec2 screen) {
  pointer_ = screen;
  const Route route = route_;
  // Cleared before the handlers run, so a press made from within one starts a new route.
  route_ = Route::None;
  if (route == Route::Game) {
    app_.input().release(screen);
  } else if (route == Route::Menu && menu_) {
    const auto action = menu_->release(engine::ui::screenToCanvas(app_, screen), app_.canvasSize());
    if (action && onMenuAction) onMenuAction(*action);
  } else if (route == Route::Host && host_ && view_) {
    // Released even when the screen has gone meanwhile, so no button stays pressed.
    if (auto action = view_->release(host_->screen(), engine::ui::screenToCanvas(app_, screen),
                                     app_.canvasSize()))
      host_->act(*action);
  }
}

void InputRouter::back() {
  if (menuUp()) {
    if (onMenuAction) onMenuAction(PauseAction::Resume);
    return;
  }
  if (hostScreenUp()) {
    if (auto action = HostScreenView::backAction(host_->screen())) host_->act(*action);
    return;
  }
  app_.input().back();
}

}  // namespace frontend
