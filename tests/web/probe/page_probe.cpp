// The page as its browser tests load it: the game, and the probes that tell an automated player
// where to touch (tests/web/probe/probes.js puts them on window.hoops). The page that ships is
// built without them.
#include <emscripten.h>

#include "app/sim/bot.h"
#include "app/sim/scenario_driver.h"
#include "engine/app/app.h"
#include "engine/ui/ui_input.h"
#include "frontend/ui/pause_menu.h"
#include "web/platform/page_game.h"

extern "C" {

/// Where a player would touch the named object, in CSS pixels; false when nothing active has
/// that name.
EMSCRIPTEN_KEEPALIVE bool hoops_touch_point(const char* name, float* xy) {
  engine::App* app = web::pageApp();
  if (!app) return false;
  const auto p = sim::touchPointOf(*app, name);
  if (!p) return false;
  const engine::vec2 page = web::toPagePixels(*p);
  xy[0] = page.x;
  xy[1] = page.y;
  return true;
}

/// Where the pause menu's button for `action` (a frontend::PauseAction) is drawn, in CSS
/// pixels; false when the menu shows no such button.
EMSCRIPTEN_KEEPALIVE bool hoops_menu_point(int action, float* xy) {
  engine::App* app = web::pageApp();
  const frontend::PauseMenu* menu = web::pageMenu();
  if (!app || !menu) return false;
  for (const auto& b : frontend::PauseView::buttons(app->canvasSize(), menu->choices())) {
    if (static_cast<int>(b.action) != action) continue;
    const engine::vec2 page = web::toPagePixels(engine::ui::canvasToScreen(*app, b.rect.center()));
    xy[0] = page.x;
    xy[1] = page.y;
    return true;
  }
  return false;
}

/// A scoring swipe from what the screen shows now, as the runner's bot would make it: press x,
/// y, release x, y (CSS pixels) and the frames between them; false while no ball is in hand.
EMSCRIPTEN_KEEPALIVE bool hoops_plan_shot(float* out) {
  engine::App* app = web::pageApp();
  if (!app) return false;
  const auto plan = sim::Bot(*app).plan(false);
  if (!plan) return false;
  const engine::vec2 press = web::toPagePixels(plan->press);
  const engine::vec2 release = web::toPagePixels(plan->release);
  out[0] = press.x;
  out[1] = press.y;
  out[2] = release.x;
  out[3] = release.y;
  out[4] = static_cast<float>(plan->swipeFrames);
  return true;
}

}  // extern "C"
