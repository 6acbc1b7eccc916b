#pragma once
// Triangle meshes as plain data: what the procedural generators build, the combiner merges
// and the renderer uploads.
//
// Winding rule (the whole renderer depends on it): every triangle is counter-clockwise as
// seen from outside, by a viewer with x to the right and y up. The camera keeps that
// orientation on screen, so front faces are counter-clockwise in window coordinates and
// back faces are culled. In our left-handed coordinates (y up, z forward, x right) the
// plain cross product cross(b - a, c - a) of such a triangle points INTO the solid, so the
// outward face normal is cross(c - a, b - a): use FaceNormal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // unit length, one per position
  std::vector<glm::vec2> uvs;      // one per position
  // Per-vertex colour multiplied into the material colour; empty means white everywhere.
  std::vector<glm::vec4> colors;
  // Three per triangle, counter-clockwise seen from outside.
  std::vector<std::uint32_t> indices;

  [[nodiscard]] std::size_t vertexCount() const { return positions.size(); }
  [[nodiscard]] std::size_t triangleCount() const { return indices.size() / 3; }
  [[nodiscard]] bool empty() const { return indices.empty(); }
};

struct BoundingSphere {
  glm::vec3 center{0.0f};
  float radius = 0.0f;
};

// The outward unit normal of a triangle wound by our rule; zero for a degenerate triangle.
[[nodiscard]] glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

// A sphere around every vertex: centred on the box around the positions, radius to the
// farthest vertex. An empty mesh gives radius 0 at the origin.
[[nodiscard]] BoundingSphere ComputeBoundingSphere(const MeshData& mesh);

// Empty when the mesh is usable; otherwise what is wrong with it (attribute counts that
// differ from the position count, an index count that is not a multiple of 3, an index out
// of range, a non-finite position).
[[nodiscard]] std::string ValidateMesh(const MeshData& mesh);

}  // namespace engine::render
