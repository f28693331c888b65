/*
 * Draws the UI as filled, textured or procedurally shaped quads, batching neighbours that share GL
 * state. init() builds the programs and the vertex layout once; after that a pass is begin(), a
 * run of add() calls and end(). add() turns each visible quad into six vertices on the CPU, and
 * flush() uploads and draws them when the next quad needs another program or text texture. Quads
 * are not reordered and the depth test is off, so later ones blend over earlier ones.
 */
#include "frontend/ui/ui_batch.h"

#include <string>

namespace frontend {

namespace {

// Canvas pixels become clip space with y up: on a 1080 x 1920 canvas (0, 0) lands at (-1, -1) and
// (540, 960) at (0, 0). vParams can be flat because the six vertices of a quad carry equal values.
const char* const kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform vec2 uCanvas;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vParams;
void main() {
  vLocal = aLocal;
  vColor = aColor;
  vParams = aParams;
  gl_Position = vec4(aPosition / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Three programs (PROGRAM is defined in front): plain and rounded fills, text, and the icon
// shapes. llvmpipe runs every branch of a shader under masks, so the large panels, dimmers
// and the fader must not pay for the icons' geometry.
const char* const kFragment = R"(
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vParams;
uniform sampler2D uText;
out vec4 fragColor;

float segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h);
}
float roundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float coverage(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }

void main() {
  if (vLocal.x > vParams.w) discard;
#if PROGRAM == 1
  fragColor = vec4(vColor.rgb, vColor.a * texture(uText, vec2(vLocal.x, 1.0 - vLocal.y)).r);
#else
  int shape = int(vParams.x + 0.5);
  vec2 size = vParams.yz;
  vec2 q = (vLocal - 0.5) * size;          // pixels from the centre
  float r = min(size.x, size.y) * 0.5;
#if PROGRAM == 0
  if (shape == 0) {
    fragColor = vColor;
    return;
  }
  float d = roundBox(q, size * 0.5, min(28.0, r * 0.9));
  fragColor = vec4(vColor.rgb, vColor.a * coverage(d));
#else
  vec2 u = q / r;                          // unit square of the shorter side
  float d = -1.0;                          // signed distance in pixels, < 0 inside
  vec3 tint = vec3(1.0);
  if (shape == 2) {
    d = length(q) - r;
  } else if (shape == 3) {
    d = abs(length(q) - r * 0.85) - r * 0.12;
  } else if (shape == 4) {
    float ang = atan(u.y, u.x) - 1.5708;
    float k = 0.5 + 0.5 * cos(ang * 5.0);
    d = (length(u) - mix(0.45, 1.0, pow(k, 2.0))) * r;
  } else if (shape == 5) {
    vec2 h = vec2(u.x, u.y + 0.1) * 1.25;
    d = pow(h.x * h.x + h.y * h.y - 1.0, 3.0) - h.x * h.x * h.y * h.y * h.y;
  } else if (shape == 6 || shape == 7) {
    vec2 a = shape == 6 ? u : vec2(-u.x, u.y);
    d = (min(segment(a, vec2(0.35, 0.7), vec2(-0.35, 0.0)), segment(a, vec2(-0.35, 0.0), vec2(0.35, -0.7))) - 0.14) * r;
  } else if (shape == 8) {
    float body = roundBox(u - vec2(0.0, -0.3), vec2(0.6, 0.45), 0.1);
    float shackle = max(abs(length(u - vec2(0.0, 0.2)) - 0.38) - 0.1, -(u.y - 0.2));
    d = min(body, shackle) * r;
  } else if (shape == 9) {
    d = (min(segment(u, vec2(-0.6, -0.6), vec2(0.6, 0.6)), segment(u, vec2(-0.6, 0.6), vec2(0.6, -0.6))) - 0.13) * r;
  } else if (shape == 10) {
    vec2 tip = vec2(0.6, 0.0);
    d = max(-(u.x + 0.45), max(dot(normalize(vec2(0.55, 1.0)), u - tip), dot(normalize(vec2(0.55, -1.0)), u - tip))) * r;
  } else if (shape == 11) {
    float g = 1.0 - smoothstep(0.0, 1.0, length(u));
    fragColor = vec4(vColor.rgb, vColor.a * g * g);
    return;
  } else if (shape == 12) {
    d = length(q) - r;
    float seams = min(min(abs(u.x), abs(u.y)), abs(length(u - vec2(1.2, 0.0)) - 0.85));
    seams = min(seams, abs(length(u + vec2(1.2, 0.0)) - 0.85));
    tint = mix(vec3(0.95, 0.48, 0.12), vec3(0.1, 0.06, 0.04), 1.0 - smoothstep(0.04, 0.08, seams));
  }
  fragColor = vec4(vColor.rgb * tint, vColor.a * coverage(d));
#endif
#endif
}
)";

}  // namespace

// A shape not named here goes to the icon program, which picks its branch by the enum's number. A
// new icon needs a branch in kFragment too; without one d stays -1 and the whole quad is filled.
int UiBatch::programOf(UiShape shape) {
  if (shape == UiShape::Text) return kTextProgram;
  if (shape == UiShape::Rect || shape == UiShape::Rounded) return kFillProgram;
  return kIconProgram;
}

bool UiBatch::init(std::string& error) {
  for (int i = 0; i < kPrograms; ++i) {
    // The index becomes PROGRAM in the shader source, so the program constants in the class must
    // agree with the preprocessor branches there: 0 fills, 1 text, 2 icons.
    const std::string head = "#define PROGRAM " + std::to_string(i) + "\n";
    programs_[i] =
        gl::Program::build("ui " + std::to_string(i), head + kVertex, head + kFragment, error);
    if (!programs_[i]) return false;
    programs_[i].use();
    // glUniform1i writes to the program in use, hence use() first; 0 is the texture unit that
    // flush() activates.
    glUniform1i(programs_[i].uniform("uText"), 0);
  }
  vao_ = gl::makeVertexArray();
  buffer_ = gl::makeBuffer();
  glBindVertexArray(vao_.id());
  // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer is bound
  // before the attributes are described.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(Vertex, local)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        gl::bufferOffset(offsetof(Vertex, params)));
  glBindVertexArray(0);
  return true;
}

void UiBatch::begin(engine::vec2 canvasSize) {
  canvas_ = canvasSize;
  drawCalls_ = 0;
  vertices_.clear();
  texture_ = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that it accumulates: 0.5 over an opaque target gives 0.5 +
  // 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75 and leave the target partly transparent.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiBatch::add(const UiQuad& q) {
  if (q.color.w <= 0.0f || q.fill <= 0.0f) return;
  const engine::vec2 size = q.rect.size();
  if (size.x <= 0 || size.y <= 0) return;
  const int program = programOf(q.shape);
  // flush() draws with the current program_ and texture_, so it must run before they change. Only
  // text compares textures: rect, circle, rect costs three draws, while two text quads in a row
  // with one texture share a draw.
  if (program != program_ || (program == kTextProgram && q.texture != texture_)) {
    flush();
    program_ = program;
    if (program == kTextProgram) texture_ = q.texture;
  }
  // fill travels as params.w, and the fragment shader discards everything to the right of it: 0.25
  // keeps the left quarter.
  const engine::vec4 params{static_cast<float>(q.shape), size.x, size.y, q.fill};
  const engine::vec2 lo = q.rect.min;
  const engine::vec2 hi = q.rect.max;
  // Corners run counter-clockwise from the bottom left and form the triangles a-b-c and a-c-d.
  // local runs 0..1 with y up; the text program flips it because bitmap rows run top to bottom.
  const Vertex a{lo, {0, 0}, q.color, params};
  const Vertex b{{hi.x, lo.y}, {1, 0}, q.color, params};
  const Vertex c{hi, {1, 1}, q.color, params};
  const Vertex d{{lo.x, hi.y}, {0, 1}, q.color, params};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::end() { flush(); }

void UiBatch::flush() {
  if (vertices_.empty()) return;
  const gl::Program& program = programs_[program_];
  program.use();
  // Uniform values belong to a program, so the canvas size is set on whichever one draws.
  glUniform2f(program.uniform("uCanvas"), canvas_.x, canvas_.y);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  // Respecifying the whole store lets the driver hand out fresh memory instead of waiting for
  // earlier draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
  glBindVertexArray(0);
}

}  // namespace frontend
