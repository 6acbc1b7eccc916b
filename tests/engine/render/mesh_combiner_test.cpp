/*
 * Checks that several meshes, each with a transform and a tint, merge into one valid mesh. Parts
 * are laid end to end in the order given, so a later part's indices must be shifted by the
 * vertices before it. Normals and triangle order must both still face outward after the transform,
 * and an unusable part is left out without losing the others.
 */
#include "engine/render/mesh_combiner.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_primitives.h"

namespace engine::render {
namespace {

TEST(MeshCombiner, PlacesTintsAndOffsetsEachPart) {
  const MeshData box = MakeBox();
  const MeshData plane = MakePlane({2.0f, 2.0f});
  const MeshPart parts[] = {
      {&box, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f}), {1.0f, 0.0f, 0.0f, 1.0f}},
      {&plane, glm::scale(glm::mat4(1.0f), {2.0f, 1.0f, 2.0f}), {0.0f, 1.0f, 0.0f, 0.5f}},
  };
  const MeshData out = CombineMeshes(parts);
  ASSERT_EQ(ValidateMesh(out), "");
  ASSERT_EQ(out.vertexCount(), box.vertexCount() + plane.vertexCount());
  ASSERT_EQ(out.triangleCount(), box.triangleCount() + plane.triangleCount());
  for (std::size_t i = 0; i < box.vertexCount(); ++i) {
    EXPECT_EQ(out.positions[i], box.positions[i] + glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(out.colors[i], glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  }
  const std::size_t first = box.vertexCount();
  for (std::size_t i = 0; i < plane.vertexCount(); ++i) {
    // The 2 by 2 plane has its corners at x = -1 and 1; the scale of 2 moves them to -2 and 2.
    EXPECT_NEAR(std::abs(out.positions[first + i].x), 2.0f, 1e-6f);
    EXPECT_EQ(out.colors[first + i], glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
  }
  // The second part's indices point at its own vertices.
  for (std::size_t t = box.indices.size(); t < out.indices.size(); ++t) {
    EXPECT_GE(out.indices[t], first);
  }
}

TEST(MeshCombiner, KeepsWindingAndNormalsOutwardUnderScaleAndMirroring) {
  const MeshData sphere = MakeSphere(1.0f, 12, 8);
  const glm::mat4 transforms[] = {
      glm::scale(glm::mat4(1.0f), {4.0f, 1.0f, 1.0f}),   // squashed normals need renormalising
      glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}),  // mirrored: the order must flip
      glm::rotate(glm::mat4(1.0f), 1.0f, {0.0f, 1.0f, 1.0f}),
  };
  for (const glm::mat4& transform : transforms) {
    const MeshPart part{&sphere, transform, glm::vec4(1.0f)};
    const MeshData out = CombineMeshes({&part, 1});
    for (std::size_t i = 0; i < out.vertexCount(); ++i) {
      EXPECT_NEAR(glm::length(out.normals[i]), 1.0f, 1e-4f);
      // The sphere is centred on the origin and no transform here moves it, so a vertex's position
      // also serves as its outward direction.
      EXPECT_GT(glm::dot(out.normals[i], out.positions[i]), 0.0f);
    }
    for (std::size_t t = 0; t < out.triangleCount(); ++t) {
      const glm::vec3 face =
          FaceNormal(out.positions[out.indices[3 * t]], out.positions[out.indices[3 * t + 1]],
                     out.positions[out.indices[3 * t + 2]]);
      // Takes the direction from the index order and compares it with the stored normal. Mirroring
      // reverses the order as seen from outside, so unflipped triangles would give a negative
      // product.
      EXPECT_GT(glm::dot(face, out.normals[out.indices[3 * t]]), 0.0f) << "triangle " << t;
    }
  }
}

TEST(MeshCombiner, LeavesOutBrokenPartsAndSaysWhich) {
  const MeshData good = MakeBox();
  MeshData broken = MakeBox();
  // Three indices go in, so the count still divides into triangles and 999 is the one thing wrong.
  broken.indices.push_back(999);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  const MeshPart parts[] = {{&good, glm::mat4(1.0f), glm::vec4(1.0f)},
                            {nullptr, glm::mat4(1.0f), glm::vec4(1.0f)},
                            {&broken, glm::mat4(1.0f), glm::vec4(1.0f)}};
  std::string error;
  const MeshData out = CombineMeshes(parts, &error);
  EXPECT_EQ(out.vertexCount(), good.vertexCount());
  // Parts are numbered from 0 and the null one keeps its place, so the broken mesh is part 2.
  EXPECT_NE(error.find("mesh part 2"), std::string::npos) << error;
  EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::render
