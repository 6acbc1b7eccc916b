/*
 * Turns horizontal pointer drags into a target x for the runner, held between limits found by
 * casting rays at the walls. InputDown anchors the drag, InputMove measures from that anchor, and
 * each physics step with control on probes the walls and clamps the target. The limits are in the
 * parent's local space. The pointer position is recorded even while control is off, so
 * activeControl and ResetTarget can re-anchor without a jump.
 */
#include "game/runner/swerve_x_input_handler.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/scene/scene_object.h"

namespace game {

void SwerveXInputHandler::OnCreated() {
  const engine::physics::LayerMaskResult mask = engine().layers().Mask({"Wall"});
  if (!mask)
    engine().log().Warning("SwerveXInputHandler: " + mask.error + "; no wall limits steering",
                           this);
  wallLayer_ = mask.mask;
}

float SwerveXInputHandler::Clamp(float x) const {
  if (x < l())
    return l();
  if (x > r())
    return r();
  return x;
}

void SwerveXInputHandler::InputDown(const glm::vec3& screenPosition) {
  lastScreenPosTmp_ = screenPosition;
  if (!canMove_)
    return;
  downScreenPos_ = lastDownScreenPos_ = screenPosition;
  xWorldPosOnDown_ = transform().localPosition().x;
  deltaX_ = 0;
  lastMoveX_ = 0;
}

void SwerveXInputHandler::InputMove(const glm::vec3& screenPosition) {
  lastScreenPosTmp_ = screenPosition;
  if (!canMove_)
    return;
  deltaX_ = screenPosition.x - lastDownScreenPos_.x;
  const int screenHeight = engine().input().screenHeight();
  const float height = screenHeight > 0 ? static_cast<float>(screenHeight) : 1.0f;
  // Dividing by the screen height makes steering independent of resolution: with sensibility 10, a
  // drag of half the height moves the target by 5.
  const float wanted =
      xWorldPosOnDown_ + (screenPosition.x - downScreenPos_.x) * (sensibility / height);
  const float clamped = Clamp(wanted);
  // Shifts the anchor by the overshoot: wanted 2.5 against a limit of 2 moves it by -0.5, so
  // dragging back responds at once instead of first using up the excess.
  if (clamped != wanted)
    xWorldPosOnDown_ -= wanted - clamped;
  targetWorldX_ = wanted;
  lastDownScreenPos_ = screenPosition;
  lastPos_ = transform().position();
}

void SwerveXInputHandler::activeControl(bool active) {
  if (active == canMove_)
    return;
  canMove_ = active;
  deltaX_ = 0;
  if (active) {
    // canMove_ must already be true, or both calls return early. The first anchors at the current
    // x and the second puts the target there, discarding any drag made while control was off.
    InputDown(lastScreenPosTmp_);
    InputMove(lastScreenPosTmp_);
  }
}

void SwerveXInputHandler::ResetTarget() {
  targetWorldX_ = xWorldPosOnDown_ = transform().localPosition().x;
  downScreenPos_ = lastDownScreenPos_ = lastScreenPosTmp_;
  deltaX_ = 0;
  lastMoveX_ = 0;
}

void SwerveXInputHandler::OnPhysicsStep() {
  UpdateBounds();
}

void SwerveXInputHandler::UpdateBounds() {
  const double now = engine().time().timeAsDouble();
  // One probe per clock time; a repeated call at the same time changes nothing.
  if (!canMove_ || now == lastProbeTime_)
    return;
  lastProbeTime_ = now;
  ProbeWalls();
  targetWorldX_ = Clamp(targetWorldX_);
}

void SwerveXInputHandler::ProbeWalls() {
  const engine::Transform& self = transform();
  // At the runner's waist, not its feet: a ray along the floor grazes the bottom of the
  // walls and misses them where the runner stands lower than the track (a drop's floor).
  const glm::vec3 position = self.position() + kProbeHeight * self.up();
  const glm::vec3 right = self.right();
  const glm::vec3 forward = self.forward();
  const engine::Transform* parent = self.parent();
  const glm::vec3 parentPosition = parent != nullptr ? parent->position() : glm::vec3(0.0f);
  const engine::PhysicsSystem* physics = engine().FindSystem<engine::PhysicsSystem>();
  auto cast = [&](const glm::vec3& from, const glm::vec3& direction, float length) {
    return physics != nullptr ? physics->Raycast(from, direction, length, wallLayer_)
                              : std::optional<engine::RaycastHit>{};
  };

  const auto hitRight = cast(position + 0.1f * forward, right, trackWidth);
  hitR_ = hitRight.has_value();
  // A wall sets the limit xToAdd inside the hit point; without one it lies half of trackWidth from
  // the parent's position.
  hitPosRight_ =
      hitR_ ? hitRight->point - xToAdd * right : parentPosition + right * (trackWidth / 2);
  const auto hitLeft = cast(position, -right, trackWidth);
  hitL_ = hitLeft.has_value();
  hitPosLeft_ = hitL_ ? hitLeft->point + xToAdd * right : parentPosition - right * (trackWidth / 2);
  const auto hitForward = cast(position, forward, 2.0f);
  hitF_ = hitForward.has_value() && hitForward->object != nullptr;
  if (hitF_)
    hitPosForward_ = hitForward->object->transform().position();

  auto localX = [&](const glm::vec3& world) {
    return parent != nullptr ? parent->InverseTransformPoint(world).x : world.x;
  };
  r_ = localX(hitPosRight_);
  l_ = localX(hitPosLeft_);
  probed_ = true;
  if (hitF_) {
    const float f = localX(hitPosForward_);
    // An obstacle ahead closes the side its object's position lies on: runner at 0 and obstacle at
    // 1 make r_ 1 - xToAdd and leave l_ alone.
    if (f > self.localPosition().x) {
      r_ = f - xToAdd;
    } else {
      l_ = f + xToAdd;
    }
  }
}

void SwerveXInputHandler::Reflect(engine::Visitor& v) {
  v("sensibility", sensibility);
  v("trackWidth", trackWidth);
}

}  // namespace game
