#include "engine/render/mesh_primitives.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/camera_math.h"
#include "engine/render/mesh_data.h"

namespace engine::render {
namespace {

// A point strictly inside the solid near `p`, to tell outward from inward.
using InsidePoint = std::function<glm::vec3(const glm::vec3& p)>;

struct PrimitiveCase {
  std::string name;
  std::function<MeshData()> make;
  InsidePoint inside;
  // Largest distance of any vertex from the origin (checks the size is honoured).
  float extent;
};

glm::vec3 Origin(const glm::vec3&) {
  return glm::vec3(0.0f);
}

std::vector<PrimitiveCase> Primitives() {
  return {
      {"box",
       [] {
         return MakeBox({2.0f, 1.0f, 3.0f});
       },
       Origin, std::sqrt(1.0f + 0.25f + 2.25f)},
      // Rounded: the farthest point is the inner corner pushed out by the radius.
      {"rounded_box",
       [] {
         return MakeRoundedBox({2.0f, 1.0f, 3.0f}, 0.25f, 4);
       },
       Origin, std::sqrt(0.75f * 0.75f + 0.25f * 0.25f + 1.25f * 1.25f) + 0.25f},
      {"rounded_box_full_radius",
       [] {
         return MakeRoundedBox({1.0f, 1.0f, 2.0f}, 0.5f, 3);
       },
       Origin, 1.0f},
      {"sphere", [] { return MakeSphere(0.75f, 16, 10); }, Origin, 0.75f},
      {"cylinder", [] { return MakeCylinder(0.5f, 2.0f, 12); }, Origin, std::sqrt(1.25f)},
      {"capsule", [] { return MakeCapsule(0.5f, 3.0f, 12, 4); }, Origin, 1.5f},
      {"cone", [] { return MakeCone(0.5f, 1.0f, 10); }, Origin, std::sqrt(0.5f)},
      {"plane",
       [] {
         return MakePlane({4.0f, 2.0f}, 4, 3);
       },
       [](const glm::vec3& p) { return p - glm::vec3(0.0f, 1.0f, 0.0f); }, std::sqrt(5.0f)},
      {"torus", [] { return MakeTorus(1.0f, 0.25f, 20, 8); },
       [](const glm::vec3& p) {
         // The nearest point on the ring through the middle of the tube.
         const glm::vec3 flat(p.x, 0.0f, p.z);
         return glm::normalize(flat);
       },
       1.25f},
      {"wedge",
       [] {
         return MakeWedge({1.0f, 2.0f, 4.0f});
       },
       // The slope passes through the origin; use a point below it.
       [](const glm::vec3&) { return glm::vec3(0.0f, -0.5f, 1.0f); },
       std::sqrt(0.25f + 1.0f + 4.0f)},
  };
}

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidWithUnitOutwardNormals) {
  const MeshData mesh = GetParam().make();
  ASSERT_EQ(ValidateMesh(mesh), "");
  ASSERT_FALSE(mesh.empty());
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    const glm::vec3& n = mesh.normals[i];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
    EXPECT_GT(glm::dot(n, p - GetParam().inside(p)), 0.0f) << "vertex " << i << " points in";
    EXPECT_LE(glm::length(p), GetParam().extent + 1e-4f) << "vertex " << i;
    EXPECT_GE(mesh.uvs[i].x, 0.0f);
    EXPECT_LE(mesh.uvs[i].x, 1.0f);
    EXPECT_GE(mesh.uvs[i].y, 0.0f);
    EXPECT_LE(mesh.uvs[i].y, 1.0f);
  }
  // Some vertex comes close to the stated extent, so the size is not silently shrunk
  // (curved shapes need not have a vertex exactly at their farthest point).
  float farthest = 0.0f;
  for (const glm::vec3& p : mesh.positions)
    farthest = std::max(farthest, glm::length(p));
  EXPECT_GE(farthest, GetParam().extent * 0.98f);
}

TEST_P(PrimitiveTest, WindingAgreesWithStoredNormals) {
  const MeshData mesh = GetParam().make();
  for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
    const std::uint32_t a = mesh.indices[3 * t];
    const std::uint32_t b = mesh.indices[3 * t + 1];
    const std::uint32_t c = mesh.indices[3 * t + 2];
    const glm::vec3 face = FaceNormal(mesh.positions[a], mesh.positions[b], mesh.positions[c]);
    ASSERT_NE(face, glm::vec3(0.0f)) << "triangle " << t << " has no area";
    const glm::vec3 stored = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    EXPECT_GT(glm::dot(face, glm::normalize(stored)), 0.5f) << "triangle " << t;
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(Primitives()),
                         [](const auto& param) { return param.param.name; });

struct CountCase {
  std::string name;
  MeshData mesh;
  std::size_t vertices;
  std::size_t triangles;
};

TEST(PrimitiveCounts, MatchTheRequestedSubdivision) {
  const CountCase cases[] = {
      {"box", MakeBox(), 24, 12},
      {"plane 4x3", MakePlane({1, 1}, 4, 3), 5 * 4, 4 * 3 * 2},
      // Poles keep one triangle per quad: 2 * 16 fewer than the full grid.
      {"sphere 16x8", MakeSphere(1.0f, 16, 8), 17 * 9, 16 * 8 * 2 - 2 * 16},
      {"cylinder 12", MakeCylinder(1.0f, 1.0f, 12), 13 * 2 + 2 * (1 + 13), 12 * 2 + 2 * 12},
      {"cone 10", MakeCone(1.0f, 1.0f, 10), 10 * 3 + 1 + 11, 10 + 10},
      {"torus 20x8", MakeTorus(1.0f, 0.2f, 20, 8), 21 * 9, 20 * 8 * 2},
      {"wedge", MakeWedge(), 3 * 4 + 2 * 3, 3 * 2 + 2},
      {"segments below minimum", MakeSphere(1.0f, 1, 1), 4 * 3, 3 * 2 * 2 - 2 * 3},
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(c.mesh.vertexCount(), c.vertices) << c.name;
    EXPECT_EQ(c.mesh.triangleCount(), c.triangles) << c.name;
  }
}

TEST(PrimitiveShapes, SphereAndCapsuleSurfacesLieAtTheirRadius) {
  const MeshData sphere = MakeSphere(2.0f, 12, 8);
  for (const glm::vec3& p : sphere.positions)
    EXPECT_NEAR(glm::length(p), 2.0f, 1e-4f);

  const MeshData capsule = MakeCapsule(0.5f, 3.0f, 12, 4);
  for (const glm::vec3& p : capsule.positions) {
    // Distance to the segment between the two half-sphere centres.
    const glm::vec3 axis(0.0f, std::clamp(p.y, -1.0f, 1.0f), 0.0f);
    EXPECT_NEAR(glm::length(p - axis), 0.5f, 1e-4f);
  }
}

TEST(PrimitiveShapes, RoundedBoxKeepsItsSizeAndRoundsTheCorners) {
  const MeshData mesh = MakeRoundedBox({2.0f, 2.0f, 2.0f}, 0.5f, 4);
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  EXPECT_NEAR(lo.x, -1.0f, 1e-5f);
  EXPECT_NEAR(hi.y, 1.0f, 1e-5f);
  // In the corner region every vertex lies on the sphere of radius 0.5 around the inner
  // corner (0.5, 0.5, 0.5), so the sharp corner (1, 1, 1) is cut off.
  int inCorner = 0;
  for (const glm::vec3& p : mesh.positions) {
    if (p.x < 0.5f || p.y < 0.5f || p.z < 0.5f)
      continue;
    ++inCorner;
    EXPECT_NEAR(glm::length(p - glm::vec3(0.5f)), 0.5f, 1e-4f);
  }
  EXPECT_GT(inCorner, 3);
  EXPECT_EQ(MakeRoundedBox({1, 1, 1}, 0.0f, 4).vertexCount(), MakeBox().vertexCount());
}

TEST(PrimitiveShapes, ZeroSizeGivesAnEmptyButValidMesh) {
  for (const MeshData& mesh : {MakeBox({0, 0, 0}), MakeSphere(0.0f), MakePlane({0, 0})}) {
    EXPECT_EQ(ValidateMesh(mesh), "");
    EXPECT_TRUE(mesh.empty());
  }
}

// The winding rule must agree with what the camera sees: a face turned toward the camera
// comes out counter-clockwise in window coordinates (the GL front-face default).
TEST(PrimitiveWinding, FacesTowardTheCameraAreCounterClockwiseOnScreen) {
  CameraData camera;
  camera.position = {0.0f, 0.0f, -5.0f};
  const glm::vec2 viewport(540.0f, 960.0f);
  const MeshData box = MakeBox();
  int front = 0;
  int back = 0;
  for (std::size_t t = 0; t < box.triangleCount(); ++t) {
    glm::vec2 s[3];
    glm::vec3 n(0.0f);
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t index = box.indices[3 * t + static_cast<std::size_t>(k)];
      s[k] = glm::vec2(WorldToScreenPoint(camera, viewport, box.positions[index]));
      n = box.normals[index];
    }
    const float area2 =
        (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    if (n == glm::vec3(0.0f, 0.0f, -1.0f)) {
      EXPECT_GT(area2, 0.0f) << "front triangle " << t;
      ++front;
    } else if (n == glm::vec3(0.0f, 0.0f, 1.0f)) {
      EXPECT_LT(area2, 0.0f) << "back triangle " << t;
      ++back;
    }
  }
  EXPECT_EQ(front, 2);
  EXPECT_EQ(back, 2);
}

}  // namespace
}  // namespace engine::render
