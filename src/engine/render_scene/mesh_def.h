#pragma once
// How a mesh renderer's mesh is authored: one procedural primitive, or several parts
// combined into one mesh (each with its own placement and vertex colour).
//   {"shape": "box", "size": [2, 0.2, 10]}
//   {"parts": [{"shape": "cylinder", "radius": 0.4, "height": 0.1, "rotation": [90, 0, 0],
//               "color": [1, 0.8, 0.2, 1]}, …]}

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/reflect.h"
#include "engine/render/mesh_data.h"

namespace engine {

struct MeshShape {
  std::string shape = "box";  // box, roundedBox, sphere, cylinder, capsule, cone, plane,
                              // torus, wedge
  glm::vec3 size{1.0f};       // box, roundedBox, wedge; plane uses x and z
  float radius = 0.5f;        // sphere, cylinder, capsule, cone; torus: to the tube's centre
  float minorRadius = 0.1f;   // torus tube
  float height = 1.0f;        // cylinder, capsule, cone
  float cornerRadius = 0.1f;  // roundedBox
  int segments = 0;           // 0: the shape's default
  int rings = 0;
  // Each of segments and rings; finer meshes only cost memory and upload time.
  static constexpr double kMaxSegments = 256;
  void reflect(Visitor& v);
};

struct MeshPart : MeshShape {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  glm::vec4 color{1.0f};
  void reflect(Visitor& v);
};

struct MeshDef : MeshShape {
  std::vector<MeshPart> parts;  // when not empty, the mesh is these parts combined
  void reflect(Visitor& v);

  // The mesh to upload. Throws std::invalid_argument naming an unknown shape.
  [[nodiscard]] render::MeshData Build() const;
  // Equal for meshes that build the same: renderers sharing a key share one GPU mesh.
  [[nodiscard]] std::string Key() const;
};

// The names `shape` accepts, for messages.
const char* KnownMeshShapes();

}  // namespace engine
