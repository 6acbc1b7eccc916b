// The round generators: sphere, cylinder, capsule, cone and torus. Angles around y start
// at +z and turn toward +x, like a positive yaw.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/detail/mesh_builder.h"
#include "engine/render/mesh_primitives.h"

namespace engine::render {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

float Fraction(int i, int count) {
  return static_cast<float>(i) / static_cast<float>(count);
}

// The unit direction around y at angle `a`.
glm::vec3 Around(float a) {
  return {std::sin(a), 0.0f, std::cos(a)};
}

// A disc at height y facing +y (up) or -y, as a fan around its centre.
void AddDisc(detail::MeshBuilder& builder, float radius, float y, int segments, bool up) {
  const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  const auto centre = builder.AddVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
  const auto first = centre + 1;
  for (int i = 0; i <= segments; ++i) {
    const glm::vec3 d = Around(kTwoPi * Fraction(i, segments));
    builder.AddVertex(d * radius + glm::vec3(0.0f, y, 0.0f), n,
                      {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z});
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = first + static_cast<std::uint32_t>(i);
    if (up) {
      builder.AddTriangle(centre, a + 1, a);
    } else {
      builder.AddTriangle(centre, a, a + 1);
    }
  }
}

// A surface of revolution around y through latitude rows: row j sits at polar angle
// latitude(j) (from -pi/2 at the bottom to +pi/2 at the top) raised by lift(j).
template <class Latitude, class Lift>
void AddRoundedRows(detail::MeshBuilder& builder, float radius, int segments, int rows,
                    Latitude latitude, Lift lift) {
  builder.AddGrid(
      segments, rows,
      [&](int i, int j) {
        const float around = kTwoPi * Fraction(i, segments);
        const float lat = latitude(j);
        // Exactly zero at the poles, so that their triangles collapse and are left out.
        const float ring = std::abs(lat) >= 0.5f * kPi - 1e-6f ? 0.0f : std::cos(lat);
        const float height =
            std::abs(lat) >= 0.5f * kPi - 1e-6f ? (lat < 0.0f ? -1.0f : 1.0f) : std::sin(lat);
        const glm::vec3 n = Around(around) * ring + glm::vec3(0.0f, height, 0.0f);
        detail::GridVertex vertex;
        vertex.position = n * radius + glm::vec3(0.0f, lift(j), 0.0f);
        vertex.normal = n;
        vertex.uv = {Fraction(i, segments), Fraction(j, rows)};
        return vertex;
      },
      /*outwardIsVAcrossU=*/false);
}

}  // namespace

MeshData MakeSphere(float radius, int longitudeSegments, int latitudeSegments) {
  radius = std::abs(radius);
  longitudeSegments = std::max(longitudeSegments, 3);
  latitudeSegments = std::max(latitudeSegments, 2);
  detail::MeshBuilder builder;
  AddRoundedRows(
      builder, radius, longitudeSegments, latitudeSegments,
      [&](int j) { return -0.5f * kPi + kPi * Fraction(j, latitudeSegments); },
      [](int) { return 0.0f; });
  return builder.Take();
}

MeshData MakeCylinder(float radius, float height, int segments) {
  radius = std::abs(radius);
  const float half = std::abs(height) * 0.5f;
  segments = std::max(segments, 3);
  detail::MeshBuilder builder;
  builder.AddGrid(
      segments, 1,
      [&](int i, int j) {
        const glm::vec3 d = Around(kTwoPi * Fraction(i, segments));
        detail::GridVertex vertex;
        vertex.position = d * radius + glm::vec3(0.0f, j == 0 ? -half : half, 0.0f);
        vertex.normal = d;
        vertex.uv = {Fraction(i, segments), static_cast<float>(j)};
        return vertex;
      },
      /*outwardIsVAcrossU=*/false);
  AddDisc(builder, radius, half, segments, /*up=*/true);
  AddDisc(builder, radius, -half, segments, /*up=*/false);
  return builder.Take();
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
  radius = std::abs(radius);
  const float straight = std::max(std::abs(height) * 0.5f - radius, 0.0f);
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // Rows 0..rings run over the lower half sphere, rings+1..2*rings+1 over the upper one;
  // the band between rows `rings` and `rings + 1` is the straight middle.
  const int rows = 2 * rings + 1;
  detail::MeshBuilder builder;
  AddRoundedRows(
      builder, radius, segments, rows,
      [&](int j) {
        const int k = j <= rings ? j : j - 1;
        return -0.5f * kPi + kPi * Fraction(k, 2 * rings);
      },
      [&](int j) { return j <= rings ? -straight : straight; });
  return builder.Take();
}

MeshData MakeCone(float radius, float height, int segments) {
  radius = std::abs(radius);
  const float half = std::abs(height) * 0.5f;
  segments = std::max(segments, 3);
  detail::MeshBuilder builder;
  // The side normal leans up by the slope: perpendicular to the line from rim to tip.
  const float slant = std::sqrt(radius * radius + 4.0f * half * half);
  const float up = slant > 0.0f ? radius / slant : 0.0f;
  const float out = slant > 0.0f ? 2.0f * half / slant : 1.0f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTwoPi * Fraction(i, segments);
    const float a1 = kTwoPi * Fraction(i + 1, segments);
    const glm::vec3 d0 = Around(a0);
    const glm::vec3 d1 = Around(a1);
    const glm::vec3 mid = Around(0.5f * (a0 + a1));
    const auto rim0 =
        builder.AddVertex(d0 * radius + glm::vec3(0.0f, -half, 0.0f),
                          d0 * out + glm::vec3(0.0f, up, 0.0f), {Fraction(i, segments), 0.0f});
    const auto tip =
        builder.AddVertex({0.0f, half, 0.0f}, mid * out + glm::vec3(0.0f, up, 0.0f),
                          {0.5f * (Fraction(i, segments) + Fraction(i + 1, segments)), 1.0f});
    const auto rim1 =
        builder.AddVertex(d1 * radius + glm::vec3(0.0f, -half, 0.0f),
                          d1 * out + glm::vec3(0.0f, up, 0.0f), {Fraction(i + 1, segments), 0.0f});
    builder.AddTriangle(rim0, tip, rim1);
  }
  AddDisc(builder, radius, -half, segments, /*up=*/false);
  return builder.Take();
}

MeshData MakeTorus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  majorRadius = std::abs(majorRadius);
  minorRadius = std::abs(minorRadius);
  majorSegments = std::max(majorSegments, 3);
  minorSegments = std::max(minorSegments, 3);
  detail::MeshBuilder builder;
  builder.AddGrid(
      majorSegments, minorSegments,
      [&](int i, int j) {
        const glm::vec3 d = Around(kTwoPi * Fraction(i, majorSegments));
        // Around the tube: 0 on the outer equator, a quarter turn on top.
        const float tube = kTwoPi * Fraction(j, minorSegments);
        const glm::vec3 n = d * std::cos(tube) + glm::vec3(0.0f, std::sin(tube), 0.0f);
        detail::GridVertex vertex;
        vertex.position = d * majorRadius + n * minorRadius;
        vertex.normal = n;
        vertex.uv = {Fraction(i, majorSegments), Fraction(j, minorSegments)};
        return vertex;
      },
      /*outwardIsVAcrossU=*/false);
  return builder.Take();
}

}  // namespace engine::render
