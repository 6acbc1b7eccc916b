/*
 * Supplies the checks and measures for triangle meshes: a face normal that follows the winding
 * rule, a bounding sphere, and a validity test that returns the first problem it meets as text.
 * None of them changes the mesh.
 */
#include "engine/render/mesh_data.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::render {

glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // For a (0, 0, 0), b (1, 0, 0) and c (0, 1, 0) this is cross((0, 1, 0), (1, 0, 0)) = (0, 0, -1),
  // towards a viewer looking along +z.
  const glm::vec3 n = glm::cross(c - a, b - a);
  const float length = glm::length(n);
  return length > 1e-12f ? n / length : glm::vec3(0.0f);
}

BoundingSphere ComputeBoundingSphere(const MeshData& mesh) {
  if (mesh.positions.empty())
    return {};
  glm::vec3 lo = mesh.positions.front();
  glm::vec3 hi = lo;
  for (const glm::vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  BoundingSphere sphere;
  sphere.center = (lo + hi) * 0.5f;
  // Measured to the vertices, not the box corners: six points at distance 1 along the axes give
  // radius 1, where half the box diagonal would give 1.73. Distances stay squared so that one root
  // is enough.
  float radiusSquared = 0.0f;
  for (const glm::vec3& p : mesh.positions) {
    const glm::vec3 d = p - sphere.center;
    radiusSquared = std::max(radiusSquared, glm::dot(d, d));
  }
  sphere.radius = std::sqrt(radiusSquared);
  return sphere;
}

std::string ValidateMesh(const MeshData& mesh) {
  const std::size_t n = mesh.positions.size();
  if (mesh.normals.size() != n) {
    return "mesh has " + std::to_string(mesh.normals.size()) + " normals for " + std::to_string(n) +
           " positions";
  }
  if (mesh.uvs.size() != n) {
    return "mesh has " + std::to_string(mesh.uvs.size()) + " uvs for " + std::to_string(n) +
           " positions";
  }
  if (!mesh.colors.empty() && mesh.colors.size() != n) {
    return "mesh has " + std::to_string(mesh.colors.size()) + " colours for " + std::to_string(n) +
           " positions";
  }
  if (mesh.indices.size() % 3 != 0) {
    return "mesh index count " + std::to_string(mesh.indices.size()) + " is not a multiple of 3";
  }
  // With no vertices n is 0, so any index is refused, while a mesh with nothing in it passes.
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
    if (mesh.indices[i] >= n) {
      return "mesh index " + std::to_string(i) + " is " + std::to_string(mesh.indices[i]) +
             ", out of range for " + std::to_string(n) + " vertices";
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3& p = mesh.positions[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return "mesh position " + std::to_string(i) + " is not finite";
    }
  }
  return {};
}

}  // namespace engine::render
