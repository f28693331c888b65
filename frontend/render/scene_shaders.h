#pragma once

namespace frontend::shaders {

/// GLSL 3.30 sources of the 3D pass. The lit program paints each mesh kind by its style
/// (see SceneRenderer's Style) with one directional sun, a sky/ground ambient and up to four
/// point lights.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Full-screen vertical gradient behind the scene.
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
/// Camera-facing particle quads.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace frontend::shaders
