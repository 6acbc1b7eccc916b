#pragma once
// A kinematic rigid body: the colliders on its object and below it move with it, and
// contacts between a body's collider and a trigger produce messages. Moves requested
// with MovePosition / MoveRotation are applied at the next physics step (during a step:
// at that step, before the overlap pass).

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

class Rigidbody final : public Component {
 public:
  void MovePosition(const glm::vec3& position) { pendingPosition_ = position; }
  void MoveRotation(const glm::quat& rotation) { pendingRotation_ = rotation; }
  // The body's position as the physics world last saw it (it may lag the transform until
  // the next step).
  [[nodiscard]] glm::vec3 position() const { return syncedPosition_; }
  [[nodiscard]] std::uint32_t bodyId() const;

 private:
  friend class PhysicsSystem;
  std::optional<glm::vec3> pendingPosition_;
  std::optional<glm::quat> pendingRotation_;
  glm::vec3 syncedPosition_{0.0f};
};

}  // namespace engine
