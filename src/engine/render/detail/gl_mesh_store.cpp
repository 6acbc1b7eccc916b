/*
 * Turns mesh data into GL objects kept in slots, and hands out handles made of a slot index and a
 * generation. Create fills a free or new slot, Find resolves a handle only while its generation
 * matches the slot's, and Destroy empties the slot for reuse. Each vertex array mixes the mesh's
 * own buffers with attributes read from the shared instance buffer, so BindInstances has to choose
 * the first instance before a draw.
 */
#include "engine/render/detail/gl_mesh_store.h"

#include <cstddef>

#include <glm/common.hpp>

#include "engine/render/detail/shader_sources.h"

namespace engine::render::detail {
namespace {

// Interleaved, 12 floats or 48 bytes per vertex: the normal starts at byte 12, uv at 24 and colour
// at 32.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);
}

}  // namespace

GlMeshStore::~GlMeshStore() {
  for (GpuMesh& mesh : slots_)
    Release(mesh);
}

void GlMeshStore::Release(GpuMesh& mesh) {
  if (mesh.vao != 0)
    glDeleteVertexArrays(1, &mesh.vao);
  if (mesh.vertices != 0)
    glDeleteBuffers(1, &mesh.vertices);
  if (mesh.indices != 0)
    glDeleteBuffers(1, &mesh.indices);
  // The default value has generation 0, so handles to the old mesh stop matching in Find, and the
  // destructor can pass over emptied slots without deleting anything twice.
  mesh = GpuMesh{};
}

MeshHandle GlMeshStore::Create(const MeshData& mesh, std::string& error) {
  error = ValidateMesh(mesh);
  if (error.empty() && mesh.empty())
    error = "mesh has no triangles";
  // Returning before any GL object exists means a rejected mesh leaves nothing to free.
  if (!error.empty())
    return {};

  std::vector<Vertex> vertices(mesh.vertexCount());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
    v = {{mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z},
         {mesh.normals[i].x, mesh.normals[i].y, mesh.normals[i].z},
         {mesh.uvs[i].x, mesh.uvs[i].y},
         {c.x, c.y, c.z, c.w}};
  }

  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vertices);
  glGenBuffers(1, &gpu.indices);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so gpu.vao must already be bound;
  // draws then need only the vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(kAttributePosition);
  glVertexAttribPointer(kAttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttributeNormal);
  glVertexAttribPointer(kAttributeNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kAttributeUv);
  glVertexAttribPointer(kAttributeUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kAttributeColor);
  glVertexAttribPointer(kAttributeColor, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(offsetof(Vertex, color)));
  // Four model columns, three normal columns and one colour advance once per instance. The loop
  // relies on their eight locations being consecutive from kAttributeModel.
  for (GLuint k = 0; k < 8; ++k) {
    glEnableVertexAttribArray(kAttributeModel + k);
    glVertexAttribDivisor(kAttributeModel + k, 1);
  }
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.bounds = ComputeBoundingSphere(mesh);
  // Starts from a real vertex, as starting from zero would pull the origin into every box. The
  // emptiness check above guarantees there is one.
  gpu.boxMin = gpu.boxMax = mesh.positions.front();
  for (const glm::vec3& p : mesh.positions) {
    gpu.boxMin = glm::min(gpu.boxMin, p);
    gpu.boxMax = glm::max(gpu.boxMax, p);
  }
  BindInstances(gpu, 0);
  glBindVertexArray(0);

  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    slot = static_cast<std::uint32_t>(slots_.size() - 1);
  }
  gpu.generation = nextGeneration_++;
  slots_[slot] = gpu;
  return {slot, gpu.generation};
}

// The Find check makes a second Destroy of the same handle do nothing, which keeps a slot from
// entering free_ twice.
void GlMeshStore::Destroy(MeshHandle handle) {
  if (Find(handle) == nullptr)
    return;
  Release(slots_[handle.index]);
  free_.push_back(handle.index);
}

// The result points into slots_, so a later Create that grows the vector can invalidate it.
const GpuMesh* GlMeshStore::Find(MeshHandle handle) const {
  if (!handle.valid() || handle.index >= slots_.size())
    return nullptr;
  const GpuMesh& mesh = slots_[handle.index];
  return mesh.generation == handle.generation ? &mesh : nullptr;
}

std::size_t GlMeshStore::liveCount() const {
  return slots_.size() - free_.size();
}

void GlMeshStore::BindInstances(const GpuMesh& mesh, std::size_t first) const {
  // GLES 3.0 has no base instance, so each group re-points the attributes instead.
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // InstanceData is 8 vec4s, 128 bytes: for first = 3 the base is 384 and the colour is read from
  // 384 + 112 = 496.
  const std::size_t base = first * sizeof(InstanceData);
  for (GLuint k = 0; k < 4; ++k) {
    glVertexAttribPointer(kAttributeModel + k, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, model) + k * sizeof(glm::vec4)));
  }
  for (GLuint k = 0; k < 3; ++k) {
    // Reads 3 floats but steps by a whole vec4, passing over the unused w.
    glVertexAttribPointer(kAttributeNormalMatrix + k, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, normal) + k * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(kAttributeInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                        Offset(base + offsetof(InstanceData, color)));
}

}  // namespace engine::render::detail
