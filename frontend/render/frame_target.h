#pragma once

#include <cstdint>
#include <vector>

#include "frontend/gl/gl_object.h"

namespace frontend {

/// The offscreen framebuffer every frame is drawn into (colour + depth), then copied to the
/// window or read back for a screenshot. Drawing into our own framebuffer makes read-back
/// independent of whether the window is visible.
class FrameTarget {
 public:
  /// (Re)allocates at `width` by `height` pixels when the size changed; false when the
  /// driver reports the framebuffer incomplete.
  bool resize(int width, int height);
  /// Binds it for drawing with a full viewport.
  void bind() const;
  /// Copies the picture into the window's framebuffer at (x, bottom) with its own size.
  void blitToWindow(int x, int bottom) const;
  /// RGBA pixels, rows top to bottom.
  std::vector<std::uint8_t> readPixels() const;
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint framebuffer() const { return framebuffer_.id(); }

 private:
  gl::Framebuffer framebuffer_;
  gl::Renderbuffer color_;
  gl::Renderbuffer depth_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace frontend
