#pragma once
// Line-segment outlines of placed shapes for the physics debug view.

#include <vector>

#include <glm/vec4.hpp>

#include "engine/physics/collision_world.h"
#include "engine/physics/detail/shape_instance.h"

namespace engine::physics::detail {

// Segments per full circle of sphere and capsule outlines.
inline constexpr int kWireCircleSegments = 24;

// Box: its 12 edges. Sphere: three great circles. Capsule: the two rims where the caps meet
// the side, four side lines and two half circles over each cap.
void AppendWireframe(const ShapeInstance& shape, const glm::vec4& color,
                     std::vector<DebugLine>& out);

}  // namespace engine::physics::detail
