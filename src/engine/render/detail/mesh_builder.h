#pragma once
// Accumulates vertices and triangles for the procedural mesh generators.

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render::detail {

struct GridVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

class MeshBuilder {
 public:
  std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
  // a, b, c wound by the rule of mesh_data.h. A triangle without area is dropped.
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // a, b, c, d in order around the quad, wound like AddTriangle.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);

  // A (columns + 1) x (rows + 1) grid of vertices from vertex(i, j), joined by quads.
  // When `outwardIsVAcrossU` the outward side is cross(dP/dj, dP/di) (as for a plane with i
  // along x and j along z); otherwise it is the opposite side, and the quads are flipped.
  void AddGrid(int columns, int rows, const std::function<GridVertex(int i, int j)>& vertex,
               bool outwardIsVAcrossU);

  [[nodiscard]] MeshData Take();

 private:
  MeshData mesh_;
};

}  // namespace engine::render::detail
