#pragma once
// A collider's shape as placed in the world: the description's dimensions with the owner's
// scale applied and its centre and axes in world space. What ray casts, the overlap pass
// and the debug wireframe all work from.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collision_world.h"

namespace engine::physics::detail {

// No extent (box half size, radius) is ever smaller than this, so degenerate scales give a
// tiny shape instead of an empty one.
inline constexpr float kMinShapeExtent = 1e-4f;

struct ShapeInstance {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};                      // world
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world, unit length
  glm::vec3 halfExtents{0.5f};                 // box
  float radius = 0.5f;                         // sphere, capsule
  float halfSegment = 0.0f;  // capsule: half the distance between the two cap centres
  int axis = 1;              // capsule: local axis 0 = x, 1 = y, 2 = z

  // World direction of the capsule's axis.
  [[nodiscard]] glm::vec3 AxisDirection() const;
  // Capsule: the centres of the two caps (both the centre for a sphere-like capsule).
  [[nodiscard]] glm::vec3 SegmentStart() const { return center - AxisDirection() * halfSegment; }
  [[nodiscard]] glm::vec3 SegmentEnd() const { return center + AxisDirection() * halfSegment; }
  // Same kind, axis and dimensions (placement ignored).
  [[nodiscard]] bool SameDimensions(const ShapeInstance& other) const;
};

// Expects a valid description and a finite position and scale (CheckDesc / CheckPose).
[[nodiscard]] ShapeInstance PlaceShape(const ColliderDesc& desc, const Pose& ownerPose);

}  // namespace engine::physics::detail
