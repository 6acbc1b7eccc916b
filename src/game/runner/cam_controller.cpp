#include "game/runner/cam_controller.h"

#include <limits>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"

namespace game {

namespace {

engine::Transform& FollowedTransform(Player& player) {
  MovePlayer* mover = player.movePlayer.Get();
  if (mover != nullptr && mover->toMove)
    return mover->toMove->transform();
  return player.transform();
}

}  // namespace

void CamController::Warmup() {
  phase_ = Phase::Warmup;
  bestWin_ = false;
  posVelocity_ = glm::vec3(0.0f);
  if (Player* player = followTarget_.Get())
    transform().SetPosition(player->transform().position());
}

void CamController::OnPhysicsStep() {
  Player* player = followTarget_.Get();
  if (player == nullptr)
    return;
  const glm::vec3 target = FollowedTransform(*player).position();
  const glm::vec3 wanted(followTargetOnX ? target.x : 0.0f, target.y, target.z);
  const glm::vec3 position =
      engine::math::SmoothDamp(transform().position(), wanted, posVelocity_, smoothTime,
                               std::numeric_limits<float>::infinity(), engine().time().deltaTime());
  transform().SetPositionAndRotation(position, player->transform().rotation());
}

void CamController::Reflect(engine::Visitor& v) {
  v("smoothTime", smoothTime);
  v("followTargetOnX", followTargetOnX);
}

}  // namespace game
