#pragma once

#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/math/math.h"
#include "engine/render/renderer.h"
#include "frontend/gl/gl_object.h"
#include "frontend/mesh/mesh_data.h"

namespace frontend {

/// How the lit shader paints a mesh (its uStyle).
enum class Style {
  Plain = 0,
  Ball = 1,
  Court = 2,
  Board = 3,
  Glass = 4,
  Unlit = 5,
  Blob = 6,
  VertexLit = 7,  ///< lit at their vertices: flat faces, the net, the crowd
  Parquet = 8
};

/// Which uploaded mesh a draw uses: a procedural kind at a size, or one of the renderer's own
/// quads (sprites and blob shadows).
struct MeshKey {
  enum class Own { None, SpriteQuad, BlobQuad };
  engine::MeshKind kind = engine::MeshKind::Box;
  Own own = Own::None;
  engine::vec3 size{1, 1, 1};

  bool operator==(const MeshKey& other) const {
    return kind == other.kind && own == other.own && size == other.size;
  }
  Style style() const;
};

struct MeshKeyHash {
  std::size_t operator()(const MeshKey& k) const {
    std::size_t h = static_cast<std::size_t>(k.kind) * 31 + static_cast<std::size_t>(k.own);
    for (int i = 0; i < 3; ++i) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &k.size[i], sizeof bits);
      h = h * 1000003u ^ bits;
    }
    return h;
  }
};

/// One mesh uploaded to the GPU: vertices, indices and a vertex array whose attributes 3 to 9
/// take per-instance data from whatever buffer the renderer binds for a batch.
struct GpuMesh {
  gl::VertexArray vao;
  gl::Buffer vertices;
  gl::Buffer indices;
  GLsizei indexCount = 0;
  Style style = Style::Plain;
  bool doubleSided = false;
  engine::vec3 size{1, 1, 1};

  /// Uploads `data` (needs a current context).
  static GpuMesh upload(const MeshData& data, Style style, bool doubleSided, engine::vec3 size);
};

}  // namespace frontend
