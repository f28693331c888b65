#include "frontend/mesh/mesh_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace frontend {
namespace {

using engine::MeshKind;
using engine::vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Signed volume by the divergence theorem: positive only when every triangle is wound about
// its outward normal, and equal to the solid's volume when the surface is closed.
float signedVolume(const MeshData& m) {
  double v = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const vec3 a = m.vertices[m.indices[i]].position;
    const vec3 b = m.vertices[m.indices[i + 1]].position;
    const vec3 c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

struct ClosedCase {
  const char* name;
  MeshKind kind;
  vec3 size;
  float volume;
  float tolerance;  // relative: tessellation makes round solids a little smaller
};

class ClosedMeshes : public testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedMeshes, EncloseTheirVolumeWithOutwardWinding) {
  const ClosedCase& c = GetParam();
  const MeshData m = buildMesh(c.kind, c.size);
  ASSERT_FALSE(m.indices.empty());
  EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClosedMeshes,
    testing::Values(
        ClosedCase{"box", MeshKind::Box, {2, 3, 4}, 24, 1e-4f},
        ClosedCase{
            "backboard", MeshKind::Backboard, {1.8f, 1.05f, 0.05f}, 1.8f * 1.05f * 0.05f, 1e-4f},
        ClosedCase{"sphere", MeshKind::Sphere, {1, 1, 1}, 4.0f / 3 * kPi * 0.125f, 0.03f},
        ClosedCase{"cylinder", MeshKind::Cylinder, {0.2f, 3.7f, 0.2f}, kPi * 0.01f * 3.7f, 0.02f},
        ClosedCase{
            "torus", MeshKind::Torus, {0.23f, 0.02f, 0}, 2 * kPi* kPi * 0.23f * 0.0004f, 0.05f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The shard's volume depends on its random corner, so check it separately: positive and
// inside its box.
TEST(MeshBuilder, ShardIsASolidInsideItsBox) {
  const vec3 size{0.3f, 0.2f, 0.02f};
  const MeshData m = buildMesh(MeshKind::Shard, size);
  const float v = signedVolume(m);
  EXPECT_GT(v, 0.1f * size.x * size.y * size.z);
  EXPECT_LT(v, size.x * size.y * size.z);
}

struct BoundsCase {
  const char* name;
  MeshKind kind;
  vec3 size;
  vec3 lo;
  vec3 hi;
};

class MeshBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(MeshBounds, FillTheBoxTheirSizeDescribes) {
  const BoundsCase& c = GetParam();
  const MeshData m = buildMesh(c.kind, c.size);
  vec3 lo(1e9f);
  vec3 hi(-1e9f);
  for (const Vertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], c.lo[i], 0.02f) << "axis " << i;
    EXPECT_NEAR(hi[i], c.hi[i], 0.02f) << "axis " << i;
  }
  for (std::uint32_t index : m.indices) ASSERT_LT(index, m.vertices.size());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MeshBounds,
    testing::Values(
        BoundsCase{"plane", MeshKind::Plane, {4, 0, 2}, {-2, 0, -1}, {2, 0, 1}},
        BoundsCase{"court", MeshKind::Court, {15, 0, 14}, {-7.5f, 0, -7}, {7.5f, 0, 7}},
        // The rim lies flat: a ring of radius 0.23 with a 2 cm tube.
        BoundsCase{"torus",
                   MeshKind::Torus,
                   {0.23f, 0.02f, 0},
                   {-0.25f, -0.02f, -0.25f},
                   {0.25f, 0.02f, 0.25f}},
        // The net hangs from the rim down by its height, wider at the top than the bottom.
        BoundsCase{"net",
                   MeshKind::Net,
                   {0.46f, 0.4f, 0.25f},
                   {-0.25f, -0.41f, -0.25f},
                   {0.25f, 0.01f, 0.25f}},
        BoundsCase{"cylinder",
                   MeshKind::Cylinder,
                   {0.2f, 3.7f, 0.2f},
                   {-0.1f, -1.85f, -0.1f},
                   {0.1f, 1.85f, 0.1f}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MeshBuilder, DegenerateSizesStayFinite) {
  for (MeshKind kind :
       {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Torus, MeshKind::Plane,
        MeshKind::Net, MeshKind::Ball, MeshKind::Court, MeshKind::Backboard, MeshKind::Shard}) {
    const MeshData m = buildMesh(kind, {0, -1, 0});
    ASSERT_FALSE(m.vertices.empty());
    for (const Vertex& v : m.vertices) {
      ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y) &&
                  std::isfinite(v.position.z));
      ASSERT_TRUE(std::isfinite(v.normal.x) && std::isfinite(v.normal.y) &&
                  std::isfinite(v.normal.z));
    }
  }
}

TEST(MeshBuilder, SpriteQuadFacesBackAlongZ) {
  const MeshData m = buildQuad({2, 1});
  ASSERT_EQ(m.triangleCount(), 2u);
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    const vec3 a = m.vertices[m.indices[i]].position;
    const vec3 n = glm::cross(m.vertices[m.indices[i + 1]].position - a,
                              m.vertices[m.indices[i + 2]].position - a);
    EXPECT_LT(n.z, 0);
  }
}

}  // namespace
}  // namespace frontend
