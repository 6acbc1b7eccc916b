/*
 * Moves a lateral coordinate toward a target with a damped spring whose velocity carries over
 * between calls.
 */
#include "game/runner/swerve_x_smooth_mover.h"

#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace game {

void SwerveXSmoothMover::ApplyMove(glm::vec3& position, float targetX, float speedRatio) {
  // The start is the object's own local x, so whatever position.x held on entry is discarded.
  position.x =
      engine::math::SmoothDamp(transform().localPosition().x, targetX, currentXSpeed_, smoothTime,
                               maxSpeed * speedRatio, engine().time().deltaTime());
}

void SwerveXSmoothMover::Reflect(engine::Visitor& v) {
  v("smoothTime", smoothTime);
  v("maxSpeed", maxSpeed);
}

}  // namespace game
