#pragma once
// Exact ray tests against placed shapes. A ray that starts strictly inside a shape does not
// hit it; one that starts on the surface and goes in hits at distance 0; one that starts on
// the surface and goes out does not.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/physics/detail/shape_instance.h"

namespace engine::physics::detail {

struct ShapeRayHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};  // unit, outward at the hit point
};

// `direction` must be unit length, `maxDistance` >= 0.
[[nodiscard]] std::optional<ShapeRayHit> RayCastShape(const ShapeInstance& shape,
                                                      const glm::vec3& origin,
                                                      const glm::vec3& direction,
                                                      float maxDistance);

}  // namespace engine::physics::detail
