#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/rect_transform.h"
#include "frontend/gl/gl_object.h"
#include "frontend/gl/shader.h"

namespace frontend {

/// Shapes the UI shader draws inside a quad (tinted by the quad's colour).
enum class UiShape {
  Rect = 0,
  Rounded = 1,
  Circle = 2,
  Ring = 3,
  Star = 4,
  Heart = 5,
  ArrowLeft = 6,
  ArrowRight = 7,
  Lock = 8,
  Close = 9,
  Play = 10,
  Glow = 11,
  Ball = 12,
  Text = 20,  ///< coverage texture
};

/// One quad of the UI pass, in reference-canvas pixels (origin bottom left).
struct UiQuad {
  engine::Rect rect;
  engine::vec4 color{1, 1, 1, 1};
  UiShape shape = UiShape::Rect;
  float fill = 1;      ///< visible part from the left, 0..1
  GLuint texture = 0;  ///< text coverage (UiShape::Text only)
};

/// Collects UI quads and draws them in order, one draw call per run of quads that share a
/// program (fills, text, icons) and texture. Needs a current GL context for its whole life.
class UiBatch {
 public:
  bool init(std::string& error);
  /// Starts a pass over the reference canvas of `canvasSize`.
  void begin(engine::vec2 canvasSize);
  void add(const UiQuad& quad);
  /// Draws what is left.
  void end();
  int drawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    engine::vec2 position;
    engine::vec2 local;
    engine::vec4 color;
    engine::vec4 params;  ///< shape, width, height, fill
  };
  void flush();
  static int programOf(UiShape shape);

  static constexpr int kFillProgram = 0;
  static constexpr int kTextProgram = 1;
  static constexpr int kIconProgram = 2;
  static constexpr int kPrograms = 3;
  gl::Program programs_[kPrograms];
  int program_ = kFillProgram;
  gl::VertexArray vao_;
  gl::Buffer buffer_;
  std::vector<Vertex> vertices_;
  GLuint texture_ = 0;
  engine::vec2 canvas_{1080, 1920};
  int drawCalls_ = 0;
};

}  // namespace frontend
