#include "game/runner/move_player.h"

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/level/section.h"
#include "game/runner/player.h"
#include "game/runner/swerve_x_input_handler.h"

namespace game {

void MovePlayer::Setup(Player* p) {
  player_ = p;
  if (swerveInput && GetCoreDef() != nullptr)
    swerveInput->trackWidth = GetCoreDef()->levelWidth;
}

void MovePlayer::Go() {
  curSpeed = GetCoreDef() != nullptr ? GetCoreDef()->player.RunningSpeed : 0;
  if (swerveInput)
    swerveInput->activeControl(true);
}

void MovePlayer::Revive() {
  if (toMove)
    toMove->transform().SetLocalPosition(glm::vec3(0.0f));
}

void MovePlayer::OnTurn(Section* sectionTurn) {
  if (sectionTurn == nullptr)
    return;
  curSectionTurn_ = sectionTurn;
  isTurn = true;
  curStartYTurn_ = engine::math::WrapAngle180(sectionTurn->transform().eulerAngles().y);
}

void MovePlayer::EndTurn() {
  isTurn = false;
  verti = !verti;
}

void MovePlayer::OnPhysicsStep() {
  Player* p = player_.Get();
  if (p == nullptr || p->Win() || !p->Started() || p->isDie())
    return;
  engine::Transform& root = transform();
  glm::vec3 position = root.position();
  if (isTurn && curSectionTurn_) {
    const float yaw = curSectionTurn_->GetYRotationTurnSection(position, curStartYTurn_, *this);
    glm::vec3 euler = root.eulerAngles();
    euler.y = yaw;
    root.SetEulerAngles(euler);
  }
  const glm::vec3 forward = toMove ? toMove->transform().forward() : root.forward();
  position += forward * curSpeed * speedRatio * engine().time().deltaTime();
  root.SetPosition(position);
}

void MovePlayer::Reflect(engine::Visitor& v) {
  v("swerveInput", swerveInput);
  v("toMove", toMove);
}

}  // namespace game
