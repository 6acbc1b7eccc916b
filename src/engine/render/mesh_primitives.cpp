// The flat-sided generators: box, rounded box, plane and wedge.
#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/detail/mesh_builder.h"

namespace engine::render {
namespace {

constexpr float kHalfPi = 1.57079632679489661923f;

// One face of an axis-aligned box: outward normal n, in-face axes u (the viewer's right)
// and v (the viewer's up), chosen so that cross(v, u) == n.
struct BoxFace {
  glm::vec3 n;
  glm::vec3 u;
  glm::vec3 v;
};

// For the front face, cross((0, 1, 0), (1, 0, 0)) is (0, 0, -1), its n. An edited row has to keep
// this, or its triangles face inwards.
constexpr std::array<BoxFace, 6> kBoxFaces = {{
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, seen by a camera looking along +z
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
}};

// For half (1, 2, 3) and axis (0, 0, -1) the dot product is -3 and the result 3. This gives the
// half size only because each axis in kBoxFaces has a single non-zero component.
float Extent(const glm::vec3& half, const glm::vec3& axis) {
  return std::abs(glm::dot(half, axis));
}

// Grid coordinates along one axis of a rounded box face: `segments` steps through the
// rounding at each end (spaced by angle) around the flat middle.
std::vector<float> RoundedCoordinates(float half, float inner, float radius, int segments) {
  // With half 1, inner 0.75, radius 0.25 and segments 2 the list is -1, -0.927, -0.75, 0.75,
  // 0.927, 1: six values, five steps.
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(2 * segments + 2));
  for (int i = 0; i <= segments; ++i) {
    const float angle = kHalfPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(-inner - radius * std::cos(angle));
  }
  for (int i = 0; i <= segments; ++i) {
    const float angle = kHalfPi * static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(inner + radius * std::sin(angle));
  }
  // Exact ends, so that a full radius collapses the flat middle to nothing.
  out.front() = -half;
  // In floats cos(kHalfPi) is not exactly zero, so this entry could otherwise miss -inner by a
  // hair.
  out[static_cast<std::size_t>(segments)] = -inner;
  out[static_cast<std::size_t>(segments) + 1] = inner;
  out.back() = half;
  return out;
}

}  // namespace

// Corners are not shared between faces: 6 faces with 4 vertices make 24, so that each vertex can
// carry its face's flat normal and each face a full 0 to 1 uv square. A negative size counts as
// its absolute value.
MeshData MakeBox(const glm::vec3& size) {
  const glm::vec3 half = glm::abs(size) * 0.5f;
  detail::MeshBuilder builder;
  for (const BoxFace& face : kBoxFaces) {
    const glm::vec3 centre = face.n * Extent(half, face.n);
    const glm::vec3 u = face.u * Extent(half, face.u);
    const glm::vec3 v = face.v * Extent(half, face.v);
    const auto a = builder.AddVertex(centre - u - v, face.n, {0, 0});
    const auto b = builder.AddVertex(centre + u - v, face.n, {1, 0});
    const auto c = builder.AddVertex(centre + u + v, face.n, {1, 1});
    const auto d = builder.AddVertex(centre - u + v, face.n, {0, 1});
    builder.AddQuad(a, b, c, d);
  }
  return builder.Take();
}

MeshData MakeRoundedBox(const glm::vec3& size, float radius, int segments) {
  const glm::vec3 half = glm::abs(size) * 0.5f;
  // Size (2, 4, 6) with radius 5 gives half (1, 2, 3) and r 1, which leaves an inner box of (0, 1,
  // 2).
  const float r = std::clamp(std::abs(radius), 0.0f, std::min({half.x, half.y, half.z}));
  // With no radius, flat and core below would coincide, and normalising their difference would
  // divide by zero.
  if (r <= 0.0f)
    return MakeBox(size);
  segments = std::max(segments, 1);
  const glm::vec3 inner = half - glm::vec3(r);

  detail::MeshBuilder builder;
  for (const BoxFace& face : kBoxFaces) {
    const float hn = Extent(half, face.n);
    const std::vector<float> us =
        RoundedCoordinates(Extent(half, face.u), Extent(inner, face.u), r, segments);
    const std::vector<float> vs =
        RoundedCoordinates(Extent(half, face.v), Extent(inner, face.v), r, segments);
    const int count = static_cast<int>(us.size()) - 1;
    builder.AddGrid(
        count, count,
        [&](int i, int j) {
          const glm::vec3 flat = face.n * hn + face.u * us[static_cast<std::size_t>(i)] +
                                 face.v * vs[static_cast<std::size_t>(j)];
          // The nearest point of the inner box. Since flat lies r outside that box along face.n,
          // the difference below is not zero. At a corner with half 1 and r 0.25, flat (1, 1, 1)
          // has core (0.75, 0.75, 0.75), and the vertex lands at 0.75 + 0.25 * 0.577 = 0.894 on
          // each axis.
          const glm::vec3 core = glm::clamp(flat, -inner, inner);
          const glm::vec3 n = glm::normalize(flat - core);
          detail::GridVertex vertex;
          vertex.position = core + n * r;
          vertex.normal = n;
          vertex.uv = {static_cast<float>(i) / static_cast<float>(count),
                       static_cast<float>(j) / static_cast<float>(count)};
          return vertex;
        },
        /*outwardIsVAcrossU=*/true);
  }
  return builder.Take();
}

MeshData MakePlane(const glm::vec2& size, int subdivisionsX, int subdivisionsZ) {
  const glm::vec2 half = glm::abs(size) * 0.5f;
  subdivisionsX = std::max(subdivisionsX, 1);
  subdivisionsZ = std::max(subdivisionsZ, 1);
  detail::MeshBuilder builder;
  builder.AddGrid(
      subdivisionsX, subdivisionsZ,
      [&](int i, int j) {
        const glm::vec2 t(static_cast<float>(i) / static_cast<float>(subdivisionsX),
                          static_cast<float>(j) / static_cast<float>(subdivisionsZ));
        detail::GridVertex vertex;
        // size.y is the extent along z. With size.x 10 and 4 subdivisions, i = 1 gives x = -5 + 10
        // * 0.25 = -2.5.
        vertex.position = {-half.x + 2.0f * half.x * t.x, 0.0f, -half.y + 2.0f * half.y * t.y};
        vertex.normal = {0.0f, 1.0f, 0.0f};
        vertex.uv = t;
        return vertex;
      },
      /*outwardIsVAcrossU=*/true);
  return builder.Take();
}

// A ramp that rises from the bottom front edge to the top back edge, so it has no front face. Each
// face adds its own vertices, 3 * 4 + 2 * 3 = 18, which keeps the edges sharp.
MeshData MakeWedge(const glm::vec3& size) {
  const glm::vec3 h = glm::abs(size) * 0.5f;
  detail::MeshBuilder builder;
  const glm::vec3 frontLeft(-h.x, -h.y, -h.z);
  const glm::vec3 frontRight(h.x, -h.y, -h.z);
  const glm::vec3 backLeft(-h.x, -h.y, h.z);
  const glm::vec3 backRight(h.x, -h.y, h.z);
  const glm::vec3 topLeft(-h.x, h.y, h.z);
  const glm::vec3 topRight(h.x, h.y, h.z);

  auto quad = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    // Three corners are enough because the quads are flat. For size 2 on each axis the slope gives
    // cross((2, 2, 2), (2, 0, 0)) = (0, 4, -4), which points up and towards -z.
    const glm::vec3 n = FaceNormal(a, b, c);
    builder.AddQuad(builder.AddVertex(a, n, {0, 0}), builder.AddVertex(b, n, {1, 0}),
                    builder.AddVertex(c, n, {1, 1}), builder.AddVertex(d, n, {0, 1}));
  };
  auto triangle = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = FaceNormal(a, b, c);
    builder.AddTriangle(builder.AddVertex(a, n, {0, 0}), builder.AddVertex(b, n, {1, 0}),
                        builder.AddVertex(c, n, {1, 1}));
  };
  // Corner order sets both the winding and the normal, so reversing a list turns that face
  // inwards.
  quad(frontLeft, frontRight, topRight, topLeft);    // slope
  quad(backRight, backLeft, topLeft, topRight);      // back, facing +z
  quad(frontLeft, backLeft, backRight, frontRight);  // bottom, facing -y
  triangle(frontRight, backRight, topRight);         // right side, facing +x
  triangle(frontLeft, topLeft, backLeft);            // left side, facing -x
  return builder.Take();
}

}  // namespace engine::render
