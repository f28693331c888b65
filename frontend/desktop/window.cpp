#include "frontend/desktop/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "frontend/gl/gl.h"
#include "frontend/image/icon.h"
#include "frontend/render/frame_target.h"

namespace frontend {

namespace {

std::string displayName() {
  for (const char* var : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    if (const char* v = std::getenv(var); v && *v) return std::string(var) + "=" + v;
  }
  return "no DISPLAY or WAYLAND_DISPLAY";
}

void setIcon(SDL_Window* window) {
  Picture icon = drawIcon(64);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return;  // a window without an icon is still a window
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

bool invisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error,
                                     OpenFailure* failure) {
  if (failure) *failure = OpenFailure::Other;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "cannot open the display (" + displayName() + "): " + SDL_GetError();
    if (failure) *failure = OpenFailure::NoDisplay;
    return nullptr;
  }
  // Without a reachable display SDL falls back to a driver that draws nowhere; a player asking
  // for a window would wait in front of nothing.
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!options.hidden && !(requested && *requested) && invisibleDriver(driver ? driver : "")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "cannot open the display (" + displayName() + ")";
    if (failure) *failure = OpenFailure::NoDisplay;
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw into our own framebuffer
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow("Hoops", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  setIcon(w->window_);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // Without vsync (refused, or offscreen) the play loop paces itself.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::vec2 Window::size() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

engine::vec2 Window::drawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

Viewport Window::viewport() const {
  const engine::vec2 s = size();
  return Viewport::fit(static_cast<int>(s.x), static_cast<int>(s.y));
}

Viewport Window::drawableViewport() const {
  const engine::vec2 s = drawableSize();
  return Viewport::fit(static_cast<int>(s.x), static_cast<int>(s.y));
}

void Window::present(const FrameTarget& frame) {
  const engine::vec2 s = drawableSize();
  const Viewport v = drawableViewport();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(s.x), static_cast<GLsizei>(s.y));
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  frame.blitToWindow(v.x, v.bottom(static_cast<int>(s.y)));
  SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string Window::description() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(driver ? driver : "?") + " video, OpenGL " + (version ? version : "?") +
         " on " + (renderer ? renderer : "?");
}

}  // namespace frontend
