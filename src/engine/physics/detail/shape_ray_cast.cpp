#include "engine/physics/detail/shape_ray_cast.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/math.h"

namespace engine::physics::detail {

namespace {

// Ray direction components below this count as parallel to a box face.
constexpr float kParallel = 1e-12f;

// Where a ray from `offset` (origin minus sphere centre) first enters a sphere, for an
// origin that is not inside it. Computes the discriminant from the ray's perpendicular
// offset, which keeps precision for spheres far from the origin.
std::optional<float> EnterSphere(const glm::vec3& offset, const glm::vec3& direction,
                                 float radius) {
  const float along = glm::dot(offset, direction);
  if (along > 0.0f)
    return std::nullopt;  // centre behind the origin and origin outside
  const glm::vec3 perpendicular = offset - along * direction;
  const float discriminant = radius * radius - glm::dot(perpendicular, perpendicular);
  if (discriminant < 0.0f)
    return std::nullopt;
  return std::max(-along - std::sqrt(discriminant), 0.0f);
}

glm::vec3 ClosestOnSegment(const glm::vec3& point, const glm::vec3& start, const glm::vec3& end) {
  const glm::vec3 segment = end - start;
  const float lengthSquared = glm::dot(segment, segment);
  if (lengthSquared <= 0.0f)
    return start;
  const float t = glm::clamp(glm::dot(point - start, segment) / lengthSquared, 0.0f, 1.0f);
  return start + segment * t;
}

glm::vec3 OutwardNormal(const glm::vec3& point, const glm::vec3& inner, const glm::vec3& fallback) {
  return math::SafeNormalize(point - inner, fallback);
}

std::optional<ShapeRayHit> RayCastBox(const ShapeInstance& box, const glm::vec3& origin,
                                      const glm::vec3& direction) {
  const glm::quat toLocal = glm::conjugate(box.rotation);
  const glm::vec3 o = toLocal * (origin - box.center);
  const glm::vec3 d = toLocal * direction;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    if (std::abs(d[i]) < kParallel) {
      if (o[i] < -h || o[i] > h)
        return std::nullopt;
      continue;
    }
    float near = (-h - o[i]) / d[i];
    float far = (h - o[i]) / d[i];
    if (near > far)
      std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = i;
    }
    leave = std::min(leave, far);
  }
  // enter < 0: the origin is inside (or on the surface, leaving).
  if (enterAxis < 0 || enter > leave || enter < 0.0f)
    return std::nullopt;
  glm::vec3 normal(0.0f);
  normal[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return ShapeRayHit{enter > 0.0f ? enter : 0.0f, box.rotation * normal};
}

std::optional<ShapeRayHit> RayCastSphere(const ShapeInstance& sphere, const glm::vec3& origin,
                                         const glm::vec3& direction) {
  const glm::vec3 offset = origin - sphere.center;
  if (glm::dot(offset, offset) < sphere.radius * sphere.radius)
    return std::nullopt;
  const std::optional<float> t = EnterSphere(offset, direction, sphere.radius);
  if (!t)
    return std::nullopt;
  return ShapeRayHit{*t, OutwardNormal(origin + direction * *t, sphere.center, -direction)};
}

// The capsule is the union of its two cap spheres and the cylinder between them; from an
// origin outside all three, the first entry into the union is the first entry into any.
std::optional<ShapeRayHit> RayCastCapsule(const ShapeInstance& capsule, const glm::vec3& origin,
                                          const glm::vec3& direction) {
  const glm::vec3 start = capsule.SegmentStart();
  const glm::vec3 end = capsule.SegmentEnd();
  const float r = capsule.radius;
  const glm::vec3 fromSegment = origin - ClosestOnSegment(origin, start, end);
  if (glm::dot(fromSegment, fromSegment) < r * r)
    return std::nullopt;

  std::optional<float> best;
  const auto consider = [&best](std::optional<float> t) {
    if (t && (!best || *t < *best))
      best = t;
  };
  consider(EnterSphere(origin - start, direction, r));
  consider(EnterSphere(origin - end, direction, r));

  const glm::vec3 axis = capsule.AxisDirection();
  const float length = 2.0f * capsule.halfSegment;
  const glm::vec3 m = origin - start;
  const glm::vec3 mPerp = m - glm::dot(m, axis) * axis;
  const glm::vec3 dPerp = direction - glm::dot(direction, axis) * axis;
  const float a = glm::dot(dPerp, dPerp);
  const float c = glm::dot(mPerp, mPerp) - r * r;
  if (length > 0.0f && a > kParallel && c >= 0.0f) {
    const float b = glm::dot(mPerp, dPerp);
    const float discriminant = b * b - a * c;
    if (b <= 0.0f && discriminant >= 0.0f) {
      const float t = std::max((-b - std::sqrt(discriminant)) / a, 0.0f);
      const float along = glm::dot(m + direction * t, axis);
      if (along >= 0.0f && along <= length)
        consider(t);
    }
  }
  if (!best)
    return std::nullopt;
  const glm::vec3 point = origin + direction * *best;
  return ShapeRayHit{*best, OutwardNormal(point, ClosestOnSegment(point, start, end), -direction)};
}

}  // namespace

std::optional<ShapeRayHit> RayCastShape(const ShapeInstance& shape, const glm::vec3& origin,
                                        const glm::vec3& direction, float maxDistance) {
  std::optional<ShapeRayHit> hit;
  switch (shape.kind) {
    case ShapeKind::Box:
      hit = RayCastBox(shape, origin, direction);
      break;
    case ShapeKind::Sphere:
      hit = RayCastSphere(shape, origin, direction);
      break;
    case ShapeKind::Capsule:
      hit = RayCastCapsule(shape, origin, direction);
      break;
  }
  if (hit && hit->distance > maxDistance)
    return std::nullopt;
  return hit;
}

}  // namespace engine::physics::detail
