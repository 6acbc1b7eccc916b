#pragma once
// Uploaded meshes: one vertex array per mesh, with the instance attributes pointing into a
// shared per-frame instance buffer.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/detail/gl.h"
#include "engine/render/mesh_data.h"
#include "engine/render/render_frame.h"

namespace engine::render::detail {

// What each drawn instance carries: the model matrix, the normal matrix (columns, w unused)
// and the colour its material gives it.
struct InstanceData {
  glm::vec4 model[4];
  glm::vec4 normal[3];
  glm::vec4 color;
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
  BoundingSphere bounds;
  // The box around the positions, in the mesh's own space.
  glm::vec3 boxMin{0.0f};
  glm::vec3 boxMax{0.0f};
  std::uint32_t generation = 0;  // 0 while the slot is free
};

class GlMeshStore {
 public:
  explicit GlMeshStore(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  ~GlMeshStore();
  GlMeshStore(const GlMeshStore&) = delete;
  GlMeshStore& operator=(const GlMeshStore&) = delete;

  // An invalid handle with `error` set when the mesh fails ValidateMesh or is empty.
  MeshHandle Create(const MeshData& mesh, std::string& error);
  void Destroy(MeshHandle handle);
  // Null for an invalid or destroyed handle.
  [[nodiscard]] const GpuMesh* Find(MeshHandle handle) const;
  [[nodiscard]] std::size_t liveCount() const;

  // Points the mesh's instance attributes at instance `first` of the instance buffer.
  void BindInstances(const GpuMesh& mesh, std::size_t first) const;

 private:
  void Release(GpuMesh& mesh);

  GLuint instanceBuffer_;
  std::vector<GpuMesh> slots_;
  std::vector<std::uint32_t> free_;
  std::uint32_t nextGeneration_ = 1;
};

}  // namespace engine::render::detail
