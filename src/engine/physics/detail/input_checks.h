#pragma once
// What is wrong with a collider description, pose or layer handed to the world, as a text
// for the log (nullopt when it is fine).

#include <optional>
#include <string>

#include "engine/physics/collision_world.h"

namespace engine::physics::detail {

[[nodiscard]] std::optional<std::string> DescProblem(const ColliderDesc& desc);
// The rotation is never a problem: zero or non-finite rotations count as identity.
[[nodiscard]] std::optional<std::string> PoseProblem(const Pose& pose);
[[nodiscard]] std::optional<std::string> LayerProblem(int layer);

}  // namespace engine::physics::detail
