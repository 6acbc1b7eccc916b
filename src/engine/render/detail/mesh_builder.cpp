/*
 * Collects vertices and indexed triangles into one mesh, which Take hands over while leaving the
 * builder empty for reuse. Quads and grids end in AddTriangle, so its area check covers them too.
 */
#include "engine/render/detail/mesh_builder.h"

#include <glm/geometric.hpp>

namespace engine::render::detail {

std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal,
                                     const glm::vec2& uv) {
  mesh_.positions.push_back(position);
  // Normals are stored at unit length; a zero one becomes straight up, since dividing by its
  // length would give NaN.
  const float length = glm::length(normal);
  mesh_.normals.push_back(length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f));
  mesh_.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // The three vertices must have been added already, as their positions are read here.
  const glm::vec3 n = FaceNormal(mesh_.positions[a], mesh_.positions[b], mesh_.positions[c]);
  if (n == glm::vec3(0.0f))
    return;
  mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // Splits along the a-c diagonal. Where two neighbouring corners coincide, as at a sphere's pole,
  // one half is dropped and the other stays.
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddGrid(int columns, int rows,
                          const std::function<GridVertex(int i, int j)>& vertex,
                          bool outwardIsVAcrossU) {
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i <= columns; ++i) {
      const GridVertex v = vertex(i, j);
      AddVertex(v.position, v.normal, v.uv);
    }
  }
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      // With 2 columns the stride is 3, so the cell at i = 1, j = 0 joins vertices 1, 2, 4 and 5,
      // shifted by base when the mesh already had vertices.
      const std::uint32_t i00 =
          base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
      const std::uint32_t i10 = i00 + 1;
      const std::uint32_t i01 = i00 + stride;
      const std::uint32_t i11 = i01 + 1;
      if (outwardIsVAcrossU) {
        AddQuad(i00, i10, i11, i01);
      } else {
        AddQuad(i00, i01, i11, i10);
      }
    }
  }
}

MeshData MeshBuilder::Take() {
  MeshData out = std::move(mesh_);
  mesh_ = {};
  return out;
}

}  // namespace engine::render::detail
