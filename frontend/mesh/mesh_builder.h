#pragma once

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "frontend/mesh/mesh_data.h"

namespace frontend {

/// Builds the procedural mesh of `kind` at `size` (see engine::MeshRenderer::size), centred on
/// the object's origin (a net hangs down from it; a torus lies in the x-z plane). Non-positive
/// sizes are clamped to a millimetre so nothing degenerates. A ball is a square of corners
/// (+-1, +-1) that its shader turns to the camera and ray-casts the sphere of diameter x in.
MeshData buildMesh(engine::MeshKind kind, engine::vec3 size);

/// A flat x by y quad facing -z (sprites).
MeshData buildQuad(engine::vec2 size);

/// Whether back faces of `kind` are seen (open or thin meshes, the ball's turning square) and
/// must not be culled.
bool isDoubleSided(engine::MeshKind kind);

}  // namespace frontend
