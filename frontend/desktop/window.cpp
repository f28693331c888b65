#include "frontend/desktop/window.h"

#include <SDL2/SDL.h>

#include "frontend/gl/gl.h"
#include "frontend/render/frame_target.h"

namespace frontend {

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError() +
            " (no display? run under xvfb-run -a, or set SDL_VIDEODRIVER=offscreen)";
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
  return Viewport::letterbox(static_cast<int>(s.x), static_cast<int>(s.y), kAspect);
}

Viewport Window::drawableViewport() const {
  const engine::vec2 s = drawableSize();
  return Viewport::letterbox(static_cast<int>(s.x), static_cast<int>(s.y), kAspect);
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

std::string Window::description() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(driver ? driver : "?") + " video, OpenGL " + (version ? version : "?") +
         " on " + (renderer ? renderer : "?");
}

}  // namespace frontend
