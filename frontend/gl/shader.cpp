/*
 * Builds GL programs from two source strings and frees them with their owner. Each stage is
 * compiled first, and linking starts only once both shader objects exist; a failure deletes what
 * was created so far and leaves the reason in the caller's string. Needs a current GL context, for
 * destruction as well.
 */
#include "frontend/gl/shader.h"

#include <utility>
#include <vector>

namespace frontend::gl {

namespace {

// The reported length counts the terminating zero. With no log the buffer still holds one zero
// byte, so the result is an empty string.
std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint compile(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  // The prologue goes first because `#version` has to precede other code. Its length of -1 means
  // zero-terminated, while the string_view needs its explicit size.
  const char* texts[] = {kShaderPrologue, source.data()};
  const GLint lengths[] = {-1, static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, texts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
            infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_ != 0) glDeleteProgram(id_);
}

Program::Program(Program&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

Program& Program::operator=(Program&& other) noexcept {
  if (this != &other) {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Program Program::build(std::string_view name, std::string_view vertexSource,
                       std::string_view fragmentSource, std::string& error) {
  std::string stageError;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, stageError);
  // Skipped when the vertex stage failed, so `stageError` keeps that stage's log.
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    error = std::string(name) + " " + stageError;
    return {};
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " link: " + infoLog(program, true);
    glDeleteProgram(program);
    return {};
  }
  return Program(program);
}

}  // namespace frontend::gl
