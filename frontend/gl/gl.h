#pragma once

// The renderer speaks the subset of OpenGL 3.3 core and OpenGL ES 3.0 (WebGL 2) that both share.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
// Core-profile entry points straight from GLVND's libOpenGL: every function up to 4.5 is
// exported there, so no loader is needed on Linux.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif

namespace frontend::gl {

/// The first lines of every shader: the language version and, for ES, default precisions.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrologue =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrologue = "#version 330 core\n";
#endif

}  // namespace frontend::gl
