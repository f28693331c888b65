#pragma once

#include <memory>
#include <string>

#include "engine/math/math.h"
#include "frontend/input/viewport.h"

struct SDL_Window;

namespace frontend {

class FrameTarget;

/// Why a window did not open.
enum class OpenFailure {
  NoDisplay,  ///< no display could be reached (SDL would only have offered an invisible one)
  Other,
};

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool hidden = false;  ///< offscreen runs (screenshots, tests, benchmarks)
  bool vsync = true;
  bool fullscreen = false;  ///< start on the whole screen
};

/// The SDL window with its OpenGL 3.3 core context. SDL's video subsystem lives as long as
/// the window.
class Window {
 public:
  /// Opens the window; null with `error` (and `failure`, when given) set when there is no
  /// display or no GL 3.3. A visible window is refused on SDL's offscreen and dummy drivers
  /// unless SDL_VIDEODRIVER asks for them: the player would see nothing.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error,
                                      OpenFailure* failure = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Window size in the units of mouse events.
  engine::vec2 size() const;
  /// Size of the GL drawable in pixels (larger than size() on high-density screens).
  engine::vec2 drawableSize() const;
  /// The game's area of the window (Viewport::fit), in mouse units and in drawable pixels.
  Viewport viewport() const;
  Viewport drawableViewport() const;
  /// Shows `frame` in the game's area of the window and swaps buffers.
  void present(const FrameTarget& frame);
  /// Switches between the window and the whole screen (the desktop's own resolution).
  void toggleFullscreen();
  bool fullscreen() const;
  /// The video driver SDL picked and the GL behind the context, for the start-up log line.
  std::string description() const;

  /// The window's class, the desktop entry's id.
  static constexpr const char* kClassName = "io.hoops.Hoops";

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace frontend
