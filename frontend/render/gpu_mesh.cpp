/*
 * Chooses the shader style for a mesh key and moves CPU mesh data into GPU buffers.
 * SceneRenderer::mesh asks for both when its cache lacks a key; the vertex array made here is then
 * rebound for each batch that draws the mesh.
 */
#include "frontend/render/gpu_mesh.h"

namespace frontend {

// The renderer's own quads are settled first, so their kind has no say: a sprite key that carries
// Plane gives Unlit, not VertexLit.
Style MeshKey::style() const {
  switch (own) {
    case Own::SpriteQuad:
      return Style::Unlit;
    case Own::BlobQuad:
      return Style::Blob;
    case Own::None:
      break;
  }
  switch (kind) {
    case engine::MeshKind::Ball:
      return Style::Ball;
    case engine::MeshKind::Court:
      return Style::Court;
    case engine::MeshKind::Parquet:
      return Style::Parquet;
    case engine::MeshKind::Backboard:
      return Style::Board;
    case engine::MeshKind::Shard:
      return Style::Glass;
    case engine::MeshKind::Box:
    case engine::MeshKind::Plane:
    // Strands a pixel or two wide show no shading across them, only along.
    case engine::MeshKind::Net:
    case engine::MeshKind::Crowd:
      return Style::VertexLit;
    default:
      return Style::Plain;
  }
}

GpuMesh GpuMesh::upload(const MeshData& data, Style style, bool doubleSided, engine::vec3 size) {
  GpuMesh m;
  m.vao = gl::makeVertexArray();
  m.vertices = gl::makeBuffer();
  m.indices = gl::makeBuffer();
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  m.style = style;
  m.doubleSided = doubleSided;
  m.size = size;
  glBindVertexArray(m.vao.id());
  glBindBuffer(GL_ARRAY_BUFFER, m.vertices.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices.id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        gl::bufferOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        gl::bufferOffset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        gl::bufferOffset(offsetof(Vertex, uv)));
  // Locations 3 to 6 take the model matrix's columns, 7 to 9 colour, parameters and emission, each
  // advancing once per instance. Their pointers stay unset here: drawItems must aim them at its
  // instance buffer before it draws.
  for (GLuint a = 3; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return m;
}

}  // namespace frontend
