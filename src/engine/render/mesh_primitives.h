#pragma once
// Procedural meshes: every prop, track piece and character of the game is built from these.
//
// All shapes are centred on the origin unless stated otherwise, with y up, wound by the rule
// in mesh_data.h, with outward unit normals and uvs in [0, 1]. Sizes are taken by absolute
// value; a segment count below a shape's minimum counts as that minimum. Triangles that
// would have no area (a zero size, a pole of a sphere) are left out, so a shape with a zero
// extent may come out empty.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

// An axis-aligned box with flat faces (24 vertices, 12 triangles).
[[nodiscard]] MeshData MakeBox(const glm::vec3& size = glm::vec3(1.0f));

// A box whose edges and corners are rounded with `radius` (at most half the smallest side),
// each rounding made of `segments` steps (at least 1). Radius 0 gives MakeBox.
[[nodiscard]] MeshData MakeRoundedBox(const glm::vec3& size, float radius, int segments);

// A UV sphere: `longitudeSegments` around y (at least 3), `latitudeSegments` from pole to
// pole (at least 2).
[[nodiscard]] MeshData MakeSphere(float radius = 0.5f, int longitudeSegments = 24,
                                  int latitudeSegments = 16);

// A cylinder along y with smooth sides and flat caps; `segments` around (at least 3).
[[nodiscard]] MeshData MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);

// A capsule along y; `height` is the total height including both half-sphere ends (it is
// raised to 2 * radius when shorter). `rings` per half sphere (at least 1).
[[nodiscard]] MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                   int rings = 8);

// A cone along y: the base disc at y = -height / 2, the tip at +height / 2.
[[nodiscard]] MeshData MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 24);

// A flat rectangle in the xz plane at y = 0 facing +y, size.x along x and size.y along z,
// split into subdivisionsX * subdivisionsZ quads (each at least 1). uv (0, 0) is at -x, -z.
[[nodiscard]] MeshData MakePlane(const glm::vec2& size = glm::vec2(1.0f), int subdivisionsX = 1,
                                 int subdivisionsZ = 1);

// A ring lying in the xz plane around y: `majorRadius` to the centre of the tube,
// `minorRadius` of the tube.
[[nodiscard]] MeshData MakeTorus(float majorRadius = 0.4f, float minorRadius = 0.1f,
                                 int majorSegments = 32, int minorSegments = 12);

// A ramp: a box whose top face is a slope rising from height 0 at -z to full height at +z
// (bottom face, tall back face at +z, sloped face, two triangular sides).
[[nodiscard]] MeshData MakeWedge(const glm::vec3& size = glm::vec3(1.0f));

}  // namespace engine::render
