#pragma once

#include <string>
#include <string_view>

#include "frontend/gl/gl.h"

namespace frontend::gl {

/// A linked vertex + fragment program. Move-only.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(Program&& other) noexcept;
  Program& operator=(Program&& other) noexcept;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  /// Compiles and links, each source after the target's kShaderPrologue; on failure returns an
  /// empty program and fills `error` with the driver's log, prefixed by `name`.
  static Program build(std::string_view name, std::string_view vertexSource,
                       std::string_view fragmentSource, std::string& error);

  GLuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  void use() const { glUseProgram(id_); }
  /// Location of a uniform (-1 when the driver optimised it away).
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  explicit Program(GLuint id) : id_(id) {}
  GLuint id_ = 0;
};

}  // namespace frontend::gl
