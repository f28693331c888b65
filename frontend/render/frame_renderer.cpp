#include "frontend/render/frame_renderer.h"

#include "engine/app/app.h"
#include "frontend/desktop/event_overlay.h"
#include "frontend/host/host_screen_view.h"
#include "frontend/ui/pause_menu.h"

namespace frontend {

std::unique_ptr<FrameRenderer> FrameRenderer::create(TextSource& text, std::string& error) {
  std::unique_ptr<FrameRenderer> r(new FrameRenderer(text));
  if (!r->scene_.init(error) || !r->batch_.init(error)) return nullptr;
  return r;
}

void FrameRenderer::draw(engine::App& app, engine::vec2 pixels, std::optional<engine::vec2> pointer,
                         const Overlay& overlay) {
  const int width = static_cast<int>(pixels.x);
  const int height = static_cast<int>(pixels.y);
  target_.resize(width, height);
  target_.bind();
  scene_.render(app);
  painter_.begin(pixels, app.canvasSize());
  // The host's screens cover the game, so nothing under them lights up.
  const bool hostUp = overlay.screen.kind != HostScreenKind::None;
  const bool menuUp = overlay.menu && overlay.menu->isOpen();
  ui_.render(app, hostUp || menuUp ? std::nullopt : pointer);
  ui_.drawFader(app.fader());
  if (overlay.view) overlay.view->draw(painter_, overlay.screen);
  // Over everything, a host sheet too: its button is the way back.
  if (menuUp) painter_.paint(overlay.menu->pieces(app.canvasSize()));
  if (overlay.events) {
    // Event lines are the engine's record, not the interface: shown as they were sent.
    engine::Translation* words = painter_.translation();
    painter_.setTranslation(nullptr);
    overlay.events->draw(painter_);
    painter_.setTranslation(words);
  }
  painter_.end();
}

}  // namespace frontend
