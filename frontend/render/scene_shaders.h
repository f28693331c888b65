#pragma once

#include <string>

#include "frontend/render/gpu_mesh.h"

namespace frontend::shaders {

/// What goes in front of both lit sources for `style` with `pointLights` point lights: STYLE,
/// POINT_LIGHTS and the style names (PLAIN, BALL, ...) the sources compare STYLE with.
std::string litPrologue(Style style, int pointLights);

/// Sources of the 3D pass in the GLSL that 3.30 and ES 3.00 share, without a #version line
/// (gl::Program puts the target's in front). The lit programs paint each mesh kind by its style
/// (frontend::Style, defined as STYLE in front of both sources by litPrologue) with one
/// directional sun, a sky/ground ambient and POINT_LIGHTS (0 to 4) point lights. kLitCommon
/// declares the uniform blocks both stages share.
extern const char* const kLitCommon;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Full-screen vertical gradient behind the scene.
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
/// Camera-facing particle quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace frontend::shaders
