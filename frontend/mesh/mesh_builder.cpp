#include "frontend/mesh/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace frontend {

using engine::vec2;
using engine::vec3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinSize = 0.001f;
// Boxes and planes are lit at their vertices, this many metres of their own size apart. A
// lamp's pool on a matte face changes little over a cell: the court's floor and wall come out
// within a level or two of lighting every pixel, for about a thousand triangles more. A sharp
// highlight on a glossy box would be spread over its cells.
constexpr float kVertexLightCell = 2.0f;

vec3 clampSize(vec3 s) { return glm::max(s, vec3(kMinSize)); }

// Each triangle's winding is derived from its vertices' normals rather than written by hand,
// which keeps every builder free of winding bookkeeping.
void orientToNormals(MeshData& mesh) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    const vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0)
      std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

int cellsAlong(float length, float cell) {
  return cell > 0 ? std::max(1, static_cast<int>(std::ceil(length / cell))) : 1;
}

// A rectangle from half-axes `u` and `v`, as a grid of cells no longer than `cell` on a side
// (one cell when `cell` is 0): faces lit per vertex need vertices close enough together.
void addFace(MeshData& m, vec3 center, vec3 u, vec3 v, float cell = 0) {
  const vec3 n = glm::normalize(glm::cross(u, v));
  const int across = cellsAlong(2 * glm::length(u), cell);
  const int up = cellsAlong(2 * glm::length(v), cell);
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int j = 0; j <= up; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(up);
    for (int i = 0; i <= across; ++i) {
      const float s = static_cast<float>(i) / static_cast<float>(across);
      m.addVertex(center + u * (2 * s - 1) + v * (2 * t - 1), n, {s, t});
    }
  }
  const auto row = static_cast<std::uint32_t>(across + 1);
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(up); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(across); ++i) {
      const std::uint32_t a = first + j * row + i;
      m.addQuad(a, a + 1, a + row + 1, a + row);
    }
  }
}

MeshData buildBox(vec3 size, float cell) {
  const vec3 h = size * 0.5f;
  MeshData m;
  addFace(m, {h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}, cell);
  addFace(m, {-h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0}, cell);
  addFace(m, {0, h.y, 0}, {0, 0, h.z}, {h.x, 0, 0}, cell);
  addFace(m, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, h.z}, cell);
  addFace(m, {0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0}, cell);
  addFace(m, {0, 0, -h.z}, {0, h.y, 0}, {h.x, 0, 0}, cell);
  return m;
}

MeshData buildSphere(float diameter, int segments, int rings) {
  const float r = diameter * 0.5f;
  MeshData m;
  for (int i = 0; i <= rings; ++i) {
    const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                   std::sin(theta) * std::sin(phi)};
      m.addVertex(n * r, n,
                  {static_cast<float>(j) / static_cast<float>(segments),
                   1 - static_cast<float>(i) / static_cast<float>(rings)});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(rings); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const std::uint32_t a = i * row + j;
      if (i != 0) m.addTriangle(a, a + 1, a + row);
      if (i + 1 != static_cast<std::uint32_t>(rings)) m.addTriangle(a + 1, a + row + 1, a + row);
    }
  }
  return m;
}

void addDisc(MeshData& m, float r, float y, vec3 normal, int segments) {
  const auto center = m.addVertex({0, y, 0}, normal, {0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    m.addVertex({r * std::cos(phi), y, r * std::sin(phi)}, normal,
                {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    if (j > 0)
      m.addTriangle(center, center + static_cast<std::uint32_t>(j),
                    center + static_cast<std::uint32_t>(j) + 1);
  }
}

MeshData buildCylinder(float diameter, float height, int segments) {
  const float r = diameter * 0.5f;
  const float h = height * 0.5f;
  MeshData m;
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
    const vec3 n{std::cos(phi), 0, std::sin(phi)};
    const float u = static_cast<float>(j) / static_cast<float>(segments);
    m.addVertex({r * n.x, -h, r * n.z}, n, {u, 0});
    m.addVertex({r * n.x, h, r * n.z}, n, {u, 1});
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
    m.addQuad(2 * j, 2 * j + 2, 2 * j + 3, 2 * j + 1);
  }
  addDisc(m, r, h, {0, 1, 0}, segments);
  addDisc(m, r, -h, {0, -1, 0}, segments);
  return m;
}

// The radius of a regular n-gon with the area of a unit circle: a coarse polygon drawn at
// this radius keeps the solid's volume and straddles the true outline.
float areaKeepingRadius(int n) {
  const float sides = static_cast<float>(n);
  return std::sqrt(2 * kPi / (sides * std::sin(2 * kPi / sides)));
}

MeshData buildTorus(float ringRadius, float tubeRadius, int segments, int sides) {
  // The tube is only a few pixels thick on screen, so a few sides do: their smooth normals
  // round it and the area-keeping radius holds its outline within a few per cent.
  tubeRadius *= areaKeepingRadius(sides);
  MeshData m;
  for (int i = 0; i <= segments; ++i) {
    const float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const vec3 radial{std::cos(phi), 0, std::sin(phi)};
    for (int j = 0; j <= sides; ++j) {
      const float psi = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
      const vec3 n = radial * std::cos(psi) + vec3(0, std::sin(psi), 0);
      m.addVertex(radial * ringRadius + n * tubeRadius, n,
                  {static_cast<float>(i) / static_cast<float>(segments),
                   static_cast<float>(j) / static_cast<float>(sides)});
    }
  }
  const auto row = static_cast<std::uint32_t>(sides + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
      const std::uint32_t a = i * row + j;
      m.addQuad(a, a + row, a + row + 1, a + 1);
    }
  }
  return m;
}

MeshData buildPlane(float x, float z, float cell) {
  MeshData m;
  addFace(m, {0, 0, 0}, {0, 0, z * 0.5f}, {x * 0.5f, 0, 0}, cell);
  return m;
}

// One strand of the net: a thin ribbon following `path`, facing away from the net's axis.
template <class Path>
void addStrand(MeshData& m, Path path, int steps, float width) {
  const auto first = static_cast<std::uint32_t>(m.vertices.size());
  for (int s = 0; s <= steps; ++s) {
    const float t = static_cast<float>(s) / static_cast<float>(steps);
    const vec3 p = path(t);
    const vec3 ahead = path(std::min(1.0f, t + 0.01f)) - path(std::max(0.0f, t - 0.01f));
    const vec3 outward = glm::normalize(vec3(p.x, 0, p.z) + vec3(1e-6f, 0, 0));
    const vec3 side = glm::normalize(glm::cross(glm::normalize(ahead), outward)) * (width * 0.5f);
    m.addVertex(p - side, outward, {0, t});
    m.addVertex(p + side, outward, {1, t});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(steps); ++s) {
    const std::uint32_t a = first + 2 * s;
    m.addQuad(a, a + 1, a + 3, a + 2);
  }
}

MeshData buildNet(float topDiameter, float height, float bottomDiameter) {
  constexpr int kStrands = 16;
  constexpr int kSteps = 4;
  constexpr float kWidth = 0.014f;
  const float top = topDiameter * 0.5f;
  const float bottom = bottomDiameter * 0.5f;
  // A slight belly below the rim, as a real net sags outward before it narrows.
  auto radius = [&](float t) { return top + (bottom - top) * t + 0.08f * top * std::sin(t * kPi); };
  const float cell = 2 * kPi / kStrands;
  MeshData m;
  for (int dir : {-1, 1}) {
    for (int k = 0; k < kStrands; ++k) {
      const float start = cell * static_cast<float>(k);
      addStrand(
          m,
          [&, start, dir](float t) {
            const float phi = start + static_cast<float>(dir) * t * cell * 2.5f;
            return vec3(radius(t) * std::cos(phi), -t * height, radius(t) * std::sin(phi));
          },
          kSteps, kWidth);
    }
  }
  for (float t : {0.0f, 1.0f}) {
    addStrand(
        m,
        [&, t](float u) {
          const float phi = u * 2 * kPi;
          return vec3(radius(t) * std::cos(phi), -t * height - kWidth * 0.5f,
                      radius(t) * std::sin(phi));
        },
        kStrands, kWidth * 1.5f);
  }
  return m;
}

MeshData buildShard(vec3 size) {
  // The corner offsets come from the size, so shards of different sizes differ in shape but a
  // given shard always looks the same.
  const float k = std::fmod(std::abs(size.x * 37.0f + size.y * 91.0f), 1.0f);
  const vec3 h = size * 0.5f;
  const vec2 corners[3] = {{-h.x, -h.y},
                           {h.x, -h.y + size.y * (0.2f + 0.5f * k)},
                           {-h.x + size.x * (0.6f - 0.4f * k), h.y}};
  MeshData m;
  for (float side : {-1.0f, 1.0f}) {
    const vec3 n{0, 0, side};
    const auto a = m.addVertex({corners[0], side * h.z}, n, {0, 0});
    const auto b = m.addVertex({corners[1], side * h.z}, n, {1, 0});
    const auto c = m.addVertex({corners[2], side * h.z}, n, {0, 1});
    m.addTriangle(a, b, c);
  }
  for (int e = 0; e < 3; ++e) {
    const vec2 p = corners[e];
    const vec2 q = corners[(e + 1) % 3];
    const vec2 edge = q - p;
    const vec3 n = glm::normalize(vec3(edge.y, -edge.x, 0));
    const vec3 outward = glm::dot(vec2(n), (p + q) * 0.5f) < 0 ? -n : n;
    const auto a = m.addVertex({p, -h.z}, outward, {0, 0});
    const auto b = m.addVertex({q, -h.z}, outward, {1, 0});
    const auto c = m.addVertex({q, h.z}, outward, {1, 1});
    const auto d = m.addVertex({p, h.z}, outward, {0, 1});
    m.addQuad(a, b, c, d);
  }
  return m;
}

}  // namespace

// Each spectator a torso and a head, with a seat left empty here and there and heights and
// places varied by a fixed hash, so rows beside each other never look alike.
MeshData buildCrowd(float length, float height) {
  constexpr float kSeat = 0.62f;
  MeshData m;
  auto addBlock = [&m](vec3 centre, vec3 half) {
    addFace(m, centre + vec3(0, 0, -half.z), {0, half.y, 0}, {half.x, 0, 0});
    addFace(m, centre + vec3(0, half.y, 0), {0, 0, half.z}, {half.x, 0, 0});
    addFace(m, centre + vec3(-half.x, 0, 0), {0, 0, half.z}, {0, half.y, 0});
    addFace(m, centre + vec3(half.x, 0, 0), {0, half.y, 0}, {0, 0, half.z});
  };
  auto hash = [](int n, int salt) {
    auto h =
        static_cast<std::uint32_t>(n) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
  };
  const int seats = std::max(1, static_cast<int>(length / kSeat));
  const float scale = height / 0.95f;
  for (int i = 0; i < seats; ++i) {
    if (hash(i, 1) < 0.12f) continue;
    const float x =
        -length * 0.5f + (static_cast<float>(i) + 0.5f) * kSeat + (hash(i, 2) - 0.5f) * 0.16f;
    const float tall = scale * (0.88f + 0.24f * hash(i, 3));
    const float shoulders = 0.2f + 0.05f * hash(i, 4);
    addBlock({x, 0.3f * tall, 0}, {shoulders, 0.3f * tall, 0.14f});
    addBlock({x + (hash(i, 5) - 0.5f) * 0.06f, 0.75f * tall, 0.01f},
             {0.1f * scale, 0.12f * scale, 0.1f * scale});
  }
  return m;
}

MeshData buildMesh(engine::MeshKind kind, vec3 size) {
  const vec3 s = clampSize(size);
  MeshData m;
  switch (kind) {
    case engine::MeshKind::Box:
      m = buildBox(s, kVertexLightCell);
      break;
    case engine::MeshKind::Backboard:
      m = buildBox(s, 0);
      break;
    case engine::MeshKind::Sphere:
      m = buildSphere(s.x, 24, 16);
      break;
    case engine::MeshKind::Ball:
      m = buildQuad({2, 2});
      break;
    case engine::MeshKind::Cylinder:
      m = buildCylinder(s.x, s.y, 24);
      break;
    case engine::MeshKind::Torus:
      m = buildTorus(s.x, s.y, 24, 8);
      break;
    case engine::MeshKind::Plane:
      m = buildPlane(s.x, s.z, kVertexLightCell);
      break;
    case engine::MeshKind::Court:
    case engine::MeshKind::Parquet:
      m = buildPlane(s.x, s.z, 0);
      break;
    case engine::MeshKind::Net:
      m = buildNet(s.x, s.y, s.z);
      break;
    case engine::MeshKind::Shard:
      m = buildShard(s);
      break;
    case engine::MeshKind::Crowd:
      m = buildCrowd(s.x, s.y);
      break;
  }
  orientToNormals(m);
  return m;
}

MeshData buildQuad(vec2 size) {
  const vec2 s = glm::max(size, vec2(kMinSize));
  MeshData m;
  addFace(m, {0, 0, 0}, {0, s.y * 0.5f, 0}, {s.x * 0.5f, 0, 0});
  orientToNormals(m);
  return m;
}

bool isDoubleSided(engine::MeshKind kind) {
  return kind == engine::MeshKind::Net || kind == engine::MeshKind::Shard ||
         kind == engine::MeshKind::Plane || kind == engine::MeshKind::Ball;
}

}  // namespace frontend
