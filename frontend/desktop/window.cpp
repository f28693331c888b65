#include "frontend/desktop/window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "frontend/desktop/window_placement.h"
#include "frontend/gl/gl.h"
#include "frontend/image/icon.h"
#include "frontend/render/frame_target.h"

namespace frontend {

namespace {

// Used in error texts; the Wayland variable is looked at first, and one that is set but empty
// counts as missing.
std::string displayName() {
  for (const char* var : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    if (const char* v = std::getenv(var); v && *v) return std::string(var) + "=" + v;
  }
  return "no DISPLAY or WAYLAND_DISPLAY";
}

void setIcon(SDL_Window* window) {
  Picture icon = drawIcon(64);
  // The surface borrows the pixels of icon, so icon must outlive it. The row pitch is four bytes a
  // pixel, 256 for a width of 64.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return;  // a window without an icon is still a window
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

bool invisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Docks and task bars group a window under its launcher by the window's class, which must be
// the desktop entry's id. The player's own setting wins.
void nameWindowClass() {
  for (const char* var : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    setenv(var, Window::kClassName, 0);
  }
}

// Title bars are about this tall; the real height is known only once the window is mapped.
constexpr int kTitleBarGuess = 32;

ScreenRect usableArea() {
  SDL_Rect r{};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return {};
  return {r.x, r.y, r.w, r.h};
}

// The window and its title bar on the display's usable area (panels and docks left free).
void fitOnScreen(SDL_Window* window) {
  const ScreenRect usable = usableArea();
  if (usable.width == 0) return;
  int top = kTitleBarGuess;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = kTitleBarGuess;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const ScreenRect r = placeWindow(w, h, usable, top);
  if (r.width != w || r.height != h) SDL_SetWindowSize(window, r.width, r.height);
  SDL_SetWindowPosition(window, r.x, r.y);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error,
                                     OpenFailure* failure) {
  if (failure) *failure = OpenFailure::Other;
  nameWindowClass();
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
  if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow("Hoops", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  if (!options.hidden && !options.fullscreen) fitOnScreen(w->window_);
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
  // The context goes before its window, and the video subsystem last. Either may be null when open
  // gave up halfway.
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
  // The frame covers only the letterboxed area, so the whole window is cleared first to keep the
  // bars black.
  glClear(GL_COLOR_BUFFER_BIT);
  // OpenGL counts y from the bottom edge, hence bottom() with the full drawable height.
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
  // glGetString needs a current context, which open leaves behind on success.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(driver ? driver : "?") + " video, OpenGL " + (version ? version : "?") +
         " on " + (renderer ? renderer : "?");
}

}  // namespace frontend
