/*
 * Bakes placed, tinted meshes into one vertex and index list, in two passes. The first validates
 * each part and adds up the sizes, so that storage is reserved once and the second pass can index
 * attributes without further checks. Transform and tint go into the vertices themselves, so the
 * result needs neither afterwards.
 */
#include "engine/render/mesh_combiner.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

MeshData CombineMeshes(std::span<const MeshPart> parts, std::string* error) {
  if (error != nullptr)
    error->clear();
  std::vector<char> usable(parts.size(), 0);
  std::size_t vertices = 0;
  std::size_t indices = 0;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const MeshPart& part = parts[p];
    if (part.mesh == nullptr)
      continue;
    const std::string problem = ValidateMesh(*part.mesh);
    if (!problem.empty()) {
      // Later problems do not overwrite the first, but their parts are still left out.
      if (error != nullptr && error->empty()) {
        *error = "mesh part " + std::to_string(p) + " left out: " + problem;
      }
      continue;
    }
    usable[p] = 1;
    vertices += part.mesh->vertexCount();
    indices += part.mesh->indices.size();
  }
  MeshData out;
  out.positions.reserve(vertices);
  out.normals.reserve(vertices);
  out.uvs.reserve(vertices);
  out.colors.reserve(vertices);
  out.indices.reserve(indices);

  for (std::size_t p = 0; p < parts.size(); ++p) {
    if (usable[p] == 0)
      continue;
    const MeshPart& part = parts[p];
    const MeshData& mesh = *part.mesh;
    // Taken before this part's vertices are added: with 24 already there, its index 2 becomes 26.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    const glm::mat3 linear(part.transform);
    const float determinant = glm::determinant(linear);
    // A flattening transform has no inverse; its normals then only keep their direction.
    const glm::mat3 normalMatrix =
        std::abs(determinant) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const bool mirrored = determinant < 0.0f;
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
      out.positions.push_back(glm::vec3(part.transform * glm::vec4(mesh.positions[i], 1.0f)));
      // Under a scale of (2, 1, 1) a normal along (1, 1, 0) turns towards (0.5, 1, 0), which stays
      // square to the stretched surface.
      const glm::vec3 n = normalMatrix * mesh.normals[i];
      const float length = glm::length(n);
      // A flattening transform can turn a normal into zero, and dividing by its length would give
      // NaN, hence the upward fallback.
      out.normals.push_back(length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f));
      out.uvs.push_back(mesh.uvs[i]);
      const glm::vec4 own = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
      out.colors.push_back(own * part.color);
    }
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const std::uint32_t a = base + mesh.indices[t];
      const std::uint32_t b = base + mesh.indices[t + 1];
      const std::uint32_t c = base + mesh.indices[t + 2];
      if (mirrored) {
        out.indices.insert(out.indices.end(), {a, c, b});
      } else {
        out.indices.insert(out.indices.end(), {a, b, c});
      }
    }
  }
  return out;
}

}  // namespace engine::render
