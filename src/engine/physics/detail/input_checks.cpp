/*
 * Checks layers, collider descriptions and poses, returning the first problem found as message
 * text, or nullopt when there is none.
 */
#include "engine/physics/detail/input_checks.h"

#include <cmath>

#include <fmt/format.h>

namespace engine::physics::detail {

namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Text(const glm::vec3& v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

}  // namespace

std::optional<std::string> LayerProblem(int layer) {
  // Layer 31 passes; 32 would have no bit in a 32-bit layer mask.
  if (layer >= 0 && layer < kLayerCount)
    return std::nullopt;
  return fmt::format("layer {} is outside 0..{}", layer, kLayerCount - 1);
}

// Only the dimensions the chosen shape uses are checked, so a sphere with a negative box size
// passes. Centre and layer are checked for every kind.
std::optional<std::string> DescProblem(const ColliderDesc& desc) {
  switch (desc.shape) {
    case ShapeKind::Box:
      // NaN < 0 is false, so the sign tests alone would let NaN through; Finite has to be tested
      // as well.
      if (!Finite(desc.size) || desc.size.x < 0.0f || desc.size.y < 0.0f || desc.size.z < 0.0f) {
        return "box size " + Text(desc.size) + " must be finite and not negative";
      }
      break;
    case ShapeKind::Capsule:
      if (desc.axis < 0 || desc.axis > 2) {
        return fmt::format("capsule axis {} is not 0 (x), 1 (y) or 2 (z)", desc.axis);
      }
      if (!std::isfinite(desc.height) || desc.height < 0.0f) {
        return fmt::format("capsule height {} must be finite and not negative", desc.height);
      }
      // A capsule has a radius too, so it goes on to the sphere's check.
      [[fallthrough]];
    case ShapeKind::Sphere:
      if (!std::isfinite(desc.radius) || desc.radius < 0.0f) {
        return fmt::format("radius {} must be finite and not negative", desc.radius);
      }
      break;
    // An enum class variable can hold a value outside its enumerators, for example after a cast
    // from an integer.
    default:
      return fmt::format("shape kind {} is not Box, Sphere or Capsule",
                         static_cast<int>(desc.shape));
  }
  if (!Finite(desc.center))
    return "center " + Text(desc.center) + " is not finite";
  return LayerProblem(desc.layer);
}

// The rotation is not checked here, because a zero or non-finite one counts as identity and is no
// reason to refuse the pose.
std::optional<std::string> PoseProblem(const Pose& pose) {
  if (!Finite(pose.position))
    return "pose position " + Text(pose.position) + " is not finite";
  if (!Finite(pose.scale))
    return "pose scale " + Text(pose.scale) + " is not finite";
  return std::nullopt;
}

}  // namespace engine::physics::detail
