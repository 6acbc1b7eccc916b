/*
 * Appends the outline of a placed shape to the caller's list as separate coloured lines, keeping
 * what the list already holds. AppendWireframe turns the local axes into world directions, then
 * builds boxes from corner pairs and round shapes from arcs in planes spanned by two of those
 * axes. A sphere adds 72 lines and a capsule 100.
 */
#include "engine/physics/detail/shape_wireframe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::physics::detail {

namespace {

// The arc centre + radius * (cos a * u + sin a * v) for a in [from, to] turns (1 = full).
void AppendArc(const glm::vec3& centre, const glm::vec3& u, const glm::vec3& v, float radius,
               float fromTurns, float toTurns, const glm::vec4& color,
               std::vector<DebugLine>& out) {
  // A half circle gets 0.5 * 24 = 12 segments; the minimum of 1 keeps the division below valid for
  // very short arcs.
  const int segments =
      std::max(1, static_cast<int>(std::lround((toTurns - fromTurns) * kWireCircleSegments)));
  const auto at = [&](int i) {
    const float turns = fromTurns + (toTurns - fromTurns) * static_cast<float>(i) / segments;
    const float angle = turns * 2.0f * math::kPi;
    return centre + radius * (std::cos(angle) * u + std::sin(angle) * v);
  };
  // Neighbouring lines compute their shared point from the same index, so the arc has no gaps.
  for (int i = 0; i < segments; ++i)
    out.push_back({at(i), at(i + 1), color});
}

void AppendBox(const ShapeInstance& box, const glm::vec4& color, std::vector<DebugLine>& out) {
  // Bits 0, 1 and 2 choose the positive side on x, y and z: corner 5 is (+, -, +).
  const auto corner = [&](int bits) {
    const glm::vec3 sign((bits & 1) ? 1.0f : -1.0f, (bits & 2) ? 1.0f : -1.0f,
                         (bits & 4) ? 1.0f : -1.0f);
    return box.center + box.rotation * (sign * box.halfExtents);
  };
  // Every edge joins two corners that differ in exactly one bit.
  for (int bits = 0; bits < 8; ++bits) {
    for (int axisBit = 1; axisBit < 8; axisBit <<= 1) {
      // Drawing just from the corner whose bit is clear yields each edge once: 8 * 3 / 2 = 12.
      if ((bits & axisBit) == 0)
        out.push_back({corner(bits), corner(bits | axisBit), color});
    }
  }
}

}  // namespace

void AppendWireframe(const ShapeInstance& shape, const glm::vec4& color,
                     std::vector<DebugLine>& out) {
  const glm::vec3 x = shape.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 y = shape.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 z = shape.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  switch (shape.kind) {
    case ShapeKind::Box:
      AppendBox(shape, color, out);
      break;
    case ShapeKind::Sphere:
      AppendArc(shape.center, x, y, shape.radius, 0.0f, 1.0f, color, out);
      AppendArc(shape.center, y, z, shape.radius, 0.0f, 1.0f, color, out);
      AppendArc(shape.center, z, x, shape.radius, 0.0f, 1.0f, color, out);
      break;
    case ShapeKind::Capsule: {
      const glm::vec3 axes[3] = {x, y, z};
      const glm::vec3 along = axes[shape.axis];
      // The next two axes in cyclic order span the rim's plane; for axis 1 they are z and x.
      const glm::vec3 u = axes[(shape.axis + 1) % 3];
      const glm::vec3 v = axes[(shape.axis + 2) % 3];
      const glm::vec3 start = shape.SegmentStart();
      const glm::vec3 end = shape.SegmentEnd();
      const float r = shape.radius;
      AppendArc(start, u, v, r, 0.0f, 1.0f, color, out);
      AppendArc(end, u, v, r, 0.0f, 1.0f, color, out);
      for (const glm::vec3& side : {u, -u, v, -v}) {
        out.push_back({start + side * r, end + side * r, color});
      }
      // Half circles from one side of the rim over the cap's tip to the other.
      AppendArc(end, u, along, r, 0.0f, 0.5f, color, out);
      AppendArc(end, v, along, r, 0.0f, 0.5f, color, out);
      // Negating the axis makes these arcs bulge away from the other cap; a quarter turn in, they
      // reach the tip at start - along * r.
      AppendArc(start, u, -along, r, 0.0f, 0.5f, color, out);
      AppendArc(start, v, -along, r, 0.0f, 0.5f, color, out);
      break;
    }
  }
}

}  // namespace engine::physics::detail
