#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"

namespace frontend {

struct Vertex {
  engine::vec3 position;
  engine::vec3 normal;
  engine::vec2 uv;
};

/// Triangles on the CPU, before upload. Each triangle's edge cross product (b - a) x (c - a)
/// points along its outward normal.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t triangleCount() const { return indices.size() / 3; }
  void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
  }
  /// Appends a quad a-b-c-d (in order around its edge) as two triangles.
  void addQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
  }
  std::uint32_t addVertex(const engine::vec3& p, const engine::vec3& n, const engine::vec2& uv) {
    vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
};

}  // namespace frontend
