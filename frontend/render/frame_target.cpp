/*
 * Manages a colour and depth framebuffer: resize() gives it storage, bind() directs drawing into
 * it, and blitToWindow() or readPixels() takes the finished picture out. resize() has to come
 * first, since the other calls use the framebuffer and the size it records. Reallocating and
 * blitting leave framebuffer 0 bound, so drawing again needs another bind().
 */
#include "frontend/render/frame_target.h"

#include <algorithm>
#include <cstring>

namespace frontend {

bool FrameTarget::resize(int width, int height) {
  // A width or height of 0 or less becomes 1, so there is storage to draw into.
  width = std::max(1, width);
  height = std::max(1, height);
  if (framebuffer_ && width == width_ && height == height_) return true;
  framebuffer_ = gl::makeFramebuffer();
  color_ = gl::makeRenderbuffer();
  depth_ = gl::makeRenderbuffer();
  glBindRenderbuffer(GL_RENDERBUFFER, color_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.id());
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.id());
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width;
  height_ = height;
  return ok;
}

void FrameTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
  glViewport(0, 0, width_, height_);
}

void FrameTarget::blitToWindow(int x, int bottom) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles have the same size, so GL_NEAREST copies pixel for pixel.
  glBlitFramebuffer(0, 0, width_, height_, x, bottom, x + width_, bottom + height_,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> FrameTarget::readPixels() const {
  const auto w = static_cast<std::size_t>(width_);
  const auto h = static_cast<std::size_t>(height_);
  std::vector<std::uint8_t> bottomUp(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.id());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (std::size_t row = 0; row < h; ++row) {
    // GL returns the bottom row first: with h = 3, output row 0 comes from source row 2.
    std::memcpy(&topDown[row * w * 4], &bottomUp[(h - 1 - row) * w * 4], w * 4);
  }
  return topDown;
}

}  // namespace frontend
