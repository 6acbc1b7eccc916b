#pragma once
// SwerveXSmoothMover: on the runner's moved object; smooths the lateral position toward the
// wanted one with the damped spring of engine::math::SmoothDamp.

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace game {

class SwerveXSmoothMover final : public engine::Component {
 public:
  float smoothTime = 0.1f;  // seconds; replaced by PlayerDef.lateralSmoothTime at setup
  float maxSpeed = 10;      // units per second; replaced by PlayerDef.lateralMaxSpeed

  // Replaces position.x by the lateral position smoothed from this object's current local x
  // toward `targetX` over the current step (maximum speed maxSpeed × speedRatio); y and z
  // are left as they are.
  void ApplyMove(glm::vec3& position, float targetX, float speedRatio);

  [[nodiscard]] float currentXSpeed() const { return currentXSpeed_; }
  // The spring at rest (the object was moved under it).
  void Stop() { currentXSpeed_ = 0; }

  void Reflect(engine::Visitor& v) override;

 private:
  float currentXSpeed_ = 0;  // the spring's carried velocity
};

}  // namespace game
