#pragma once
// Merges several meshes, each with its own placement and tint, into one mesh: a prop made
// of many primitives becomes one draw.

#include <span>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

struct MeshPart {
  const MeshData* mesh = nullptr;  // not owned; a null part is skipped
  // Where the part sits in the combined mesh. Normals follow the inverse transpose and are
  // renormalised; a mirroring transform (negative determinant) reverses the triangle order
  // so the winding stays outward.
  glm::mat4 transform{1.0f};
  // Multiplied into the part's vertex colours (white when the part has none).
  glm::vec4 color{1.0f};
};

// The parts in order, as one mesh that always carries vertex colours. A part that fails
// ValidateMesh is left out, and `error` (when given) then names the first such part and
// what is wrong with it; otherwise `error` is cleared.
[[nodiscard]] MeshData CombineMeshes(std::span<const MeshPart> parts, std::string* error = nullptr);

}  // namespace engine::render
