/*
 * Decides sphere pairs by comparing the distance between their cores (a point, a segment or a
 * solid box) with the summed radii. ClearOverlap puts the sphere first whichever way round the
 * pair comes, and gives no answer inside a tolerance band around touching. GjkOverlap builds
 * Bullet shapes and gives a definite answer for the same inputs.
 */
#include "engine/physics/detail/shape_overlap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/detail/bullet_shape.h"

namespace engine::physics::detail {

namespace {

// Relative to the summed radii, and to the coordinates' size: positions far down the track
// carry float error of their own, in this code and in GJK alike.
constexpr float kRelativeTolerance = 1e-3f;
constexpr float kCoordinateTolerance = 1e-6f;

float Largest(const glm::vec3& v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// Projects the point on the axis and clamps to the segment, so points beyond an end measure to
// that cap's centre.
float PointSegmentDistance(const glm::vec3& point, const ShapeInstance& capsule) {
  const glm::vec3 axis = capsule.AxisDirection();
  const float along =
      std::clamp(glm::dot(point - capsule.center, axis), -capsule.halfSegment, capsule.halfSegment);
  return glm::length(point - (capsule.center + axis * along));
}

// Works in the box's own axes, where clamping gives the nearest point; a point inside clamps to
// itself and yields 0.
float PointBoxDistance(const glm::vec3& point, const ShapeInstance& box) {
  const glm::vec3 local = glm::conjugate(box.rotation) * (point - box.center);
  const glm::vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  return glm::length(local - nearest);
}

}  // namespace

std::optional<bool> ClearOverlap(const ShapeInstance& a, const ShapeInstance& b) {
  const bool aSphere = a.kind == ShapeKind::Sphere;
  const bool bSphere = b.kind == ShapeKind::Sphere;
  if (!aSphere && !bSphere)
    return std::nullopt;
  const ShapeInstance& sphere = aSphere ? a : b;
  const ShapeInstance& other = aSphere ? b : a;
  float gap = 0.0f;  // between the cores
  float reach = sphere.radius;
  switch (other.kind) {
    case ShapeKind::Sphere:
      gap = glm::length(sphere.center - other.center);
      reach += other.radius;
      break;
    case ShapeKind::Capsule:
      gap = PointSegmentDistance(sphere.center, other);
      reach += other.radius;
      break;
    case ShapeKind::Box:
      gap = PointBoxDistance(sphere.center, other);
      break;
  }
  // Two spheres of radius 0.5 near coordinate 1000 have reach 1 and a tolerance of about 0.002 +
  // 0.002, so gaps from 0.996 to 1.004 stay undecided. A reach smaller than the tolerance can
  // never give true.
  const float tolerance = kRelativeTolerance * (1.0f + reach) +
                          kCoordinateTolerance * (Largest(sphere.center) + Largest(other.center) +
                                                  Largest(other.halfExtents) + other.halfSegment);
  if (gap > reach + tolerance)
    return false;
  if (gap < reach - tolerance)
    return true;
  return std::nullopt;
}

bool GjkOverlap(const ShapeInstance& a, const ShapeInstance& b) {
  return ShapesOverlap(*MakeBulletShape(a), BulletTransform(a), *MakeBulletShape(b),
                       BulletTransform(b));
}

}  // namespace engine::physics::detail
