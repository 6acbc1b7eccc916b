/*
 * Folds the owner's scale into a collider's dimensions and moves its centre into world space.
 * PlaceShape sets just the size fields its kind uses and leaves the others at their defaults, so
 * SameDimensions compares kind by kind, with exact equality.
 */
#include "engine/physics/detail/shape_instance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine::physics::detail {

namespace {

float Extent(float value) {
  return std::max(std::abs(value), kMinShapeExtent);
}

glm::vec3 UnitAxis(int axis) {
  glm::vec3 unit(0.0f);
  unit[axis] = 1.0f;
  return unit;
}

}  // namespace

glm::vec3 ShapeInstance::AxisDirection() const {
  return rotation * UnitAxis(axis);
}

bool ShapeInstance::SameDimensions(const ShapeInstance& other) const {
  if (kind != other.kind)
    return false;
  switch (kind) {
    case ShapeKind::Box:
      return halfExtents == other.halfExtents;
    case ShapeKind::Sphere:
      return radius == other.radius;
    case ShapeKind::Capsule:
      return radius == other.radius && halfSegment == other.halfSegment && axis == other.axis;
  }
  return false;
}

ShapeInstance PlaceShape(const ColliderDesc& desc, const Pose& ownerPose) {
  ShapeInstance shape;
  shape.kind = desc.shape;
  shape.rotation = math::SafeNormalize(ownerPose.rotation);
  // The offset takes the signed scale, so a mirrored owner moves the centre to its other side;
  // sizes use the absolute scale below.
  shape.center = ownerPose.position + shape.rotation * (desc.center * ownerPose.scale);
  const glm::vec3 scale = glm::abs(ownerPose.scale);
  switch (desc.shape) {
    case ShapeKind::Box:
      shape.halfExtents = {Extent(desc.size.x * scale.x * 0.5f),
                           Extent(desc.size.y * scale.y * 0.5f),
                           Extent(desc.size.z * scale.z * 0.5f)};
      break;
    case ShapeKind::Sphere:
      shape.radius = Extent(desc.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ShapeKind::Capsule: {
      shape.axis = desc.axis;
      // The larger of the two scales across the axis keeps the cross-section round; for axis 1
      // these are z and x.
      const float cross = std::max(scale[(desc.axis + 1) % 3], scale[(desc.axis + 2) % 3]);
      shape.radius = Extent(desc.radius * cross);
      const float halfHeight = desc.height * scale[desc.axis] * 0.5f;
      // The height includes both caps: height 2 and radius 0.5 leave 1 - 0.5 = 0.5. A radius above
      // half the height gives 0, a sphere.
      shape.halfSegment = std::max(halfHeight - shape.radius, 0.0f);
      break;
    }
  }
  return shape;
}

}  // namespace engine::physics::detail
