#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "frontend/host/host_screens.h"
#include "frontend/render/frame_target.h"
#include "frontend/render/scene_renderer.h"
#include "frontend/text/text_cache.h"
#include "frontend/ui/ui_batch.h"
#include "frontend/ui/ui_painter.h"
#include "frontend/ui/ui_renderer.h"

namespace engine {
class App;
}

namespace frontend {

class EventOverlay;
class HostScreenView;
class PauseMenu;

/// One picture of the game: the 3D scene, the UI canvases, the fader, the pause menu and
/// the host's own screens, drawn into an offscreen frame of the viewport's size.
class FrameRenderer {
 public:
  /// Builds the GL resources (needs a current context); null with `error` set on failure.
  static std::unique_ptr<FrameRenderer> create(TextSource& text, std::string& error);

  struct Overlay {
    const HostScreenView* view = nullptr;
    HostScreenState screen;
    const EventOverlay* events = nullptr;  ///< the debug overlay; null or hidden: none
    const PauseMenu* menu = nullptr;       ///< the pause menu; null or closed: none
  };
  /// Draws `app` into a frame at `pixels` (resized as needed) and leaves it bound. `pointer`
  /// in engine screen pixels gives hover feedback.
  void draw(engine::App& app, engine::vec2 pixels, std::optional<engine::vec2> pointer,
            const Overlay& overlay);

  /// The frame last drawn.
  const FrameTarget& target() const { return target_; }
  const SceneStats& sceneStats() const { return scene_.stats(); }
  int uiDrawCalls() const { return batch_.drawCalls(); }
  /// The interface's words (null: as the game sets them).
  void setTranslation(engine::Translation* translation) { painter_.setTranslation(translation); }

 private:
  explicit FrameRenderer(TextSource& text) : text_(text), painter_(batch_, text_), ui_(painter_) {}

  FrameTarget target_;
  SceneRenderer scene_;
  UiBatch batch_;
  TextCache text_;
  UiPainter painter_;
  UiRenderer ui_;
};

}  // namespace frontend
