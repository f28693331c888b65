#pragma once

namespace frontend::shaders {

/// Sources of the 3D pass in the GLSL that 3.30 and ES 3.00 share, without a #version line
/// (gl::Program puts the target's in front). The lit programs paint each mesh kind by its style
/// (frontend::Style, defined as STYLE in front of both sources) with one directional sun, a
/// sky/ground ambient and POINT_LIGHTS (0 to 4, also defined in front) point lights. kLitCommon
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
