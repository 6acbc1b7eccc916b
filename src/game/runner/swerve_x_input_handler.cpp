#include "game/runner/swerve_x_input_handler.h"

#include "engine/engine.h"
#include "engine/reflect.h"
#include "engine/scene_object.h"

namespace game {

void SwerveXInputHandler::InputDown(const glm::vec3& screenPosition) {
  lastScreenPosTmp_ = screenPosition;
  if (!canMove_)
    return;
  downScreenPos_ = lastDownScreenPos_ = screenPosition;
  xWorldPosOnDown_ = transform().localPosition().x;
  deltaX_ = 0;
}

void SwerveXInputHandler::InputMove(const glm::vec3& screenPosition) {
  lastScreenPosTmp_ = screenPosition;
  if (!canMove_)
    return;
  deltaX_ = screenPosition.x - lastDownScreenPos_.x;
  const int screenHeight = engine().input().screenHeight();
  const float height = screenHeight > 0 ? static_cast<float>(screenHeight) : 1.0f;
  const float wanted =
      xWorldPosOnDown_ + (screenPosition.x - downScreenPos_.x) * (sensibility / height);
  float clamped = wanted;
  if (clamped < LeftBound()) {
    clamped = LeftBound();
  } else if (clamped > RightBound()) {
    clamped = RightBound();
  }
  if (clamped != wanted)
    xWorldPosOnDown_ -= wanted - clamped;
  targetWorldX_ = wanted;
  lastDownScreenPos_ = screenPosition;
}

void SwerveXInputHandler::activeControl(bool active) {
  if (active == canMove_)
    return;
  canMove_ = active;
  deltaX_ = 0;
  if (active) {
    InputDown(lastScreenPosTmp_);
    InputMove(lastScreenPosTmp_);
  }
}

void SwerveXInputHandler::Reflect(engine::Visitor& v) {
  v("sensibility", sensibility);
  v("trackWidth", trackWidth);
}

}  // namespace game
