/*
 * Moves the camera rig after the player or a point in the house, and passes the moments of the
 * game to the animator as triggers and flags. OnPhysicsStep does the moving: it smooths a follow
 * position and adds a short push on top, which never feeds back into the smoothing. House mode
 * swaps the target and fades the fog, keeping the run's distances so that ExitHouse can fade back
 * to them. Warmup puts all of this back to its start and needs SetTarget first if the rig is to
 * jump to the player.
 */
#include "game/runner/cam_controller.h"

#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/render_scene/graphics_components.h"
#include "engine/scene/scene_object.h"
#include "game/runner/move_player.h"
#include "game/runner/player.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

CamController::CamController() = default;
CamController::CamController(const CamController& other) = default;
CamController::~CamController() = default;

namespace {

// Prefers the object the mover actually moves and falls back to the player's own transform when
// there is no mover or it has nothing to move.
engine::Transform& FollowedTransform(Player& player) {
  MovePlayer* mover = player.movePlayer.Get();
  if (mover != nullptr && mover->toMove)
    return mover->toMove->transform();
  return player.transform();
}

}  // namespace

void CamController::SetTarget(Player* player) {
  followTarget_ = player;
}

Player* CamController::followTarget() const {
  return followTarget_.Get();
}

void CamController::SetBool(const char* name, bool value) const {
  if (engine::Animator* animator = anim.Get())
    animator->SetBool(name, value);
}

void CamController::SetTrigger(const char* name) const {
  if (engine::Animator* animator = anim.Get())
    animator->SetTrigger(name);
}

void CamController::Warmup() {
  bestWin_ = false;
  // Speed left over from the last run would make the smoothing drift away from the position set
  // below.
  posVelocity_ = glm::vec3(0.0f);
  pushing_ = false;
  if (Player* player = followTarget_.Get())
    transform().SetPosition(player->transform().position());
  SetBool("HouseMode", false);
  SetBool("RoomMode", false);
  SetTrigger("Reset");
  if (engine::Animator* animator = anim.Get()) {
    animator->SetFloat("CamNew",
                       ABFeaturesController::IsActive(engine(), ABFeatures::New_Game_Cam) ? 1 : 0);
  }
  ExitHouse();
}

void CamController::Go() {
  SetTrigger("Go");
}

void CamController::Win(bool best) {
  bestWin_ = best;
  SetBool("BestWin", best);
  SetTrigger("Win");
}

void CamController::GameOver() {
  SetTrigger("GameOver");
}

void CamController::Revive() {
  SetTrigger("Revive");
}

void CamController::ShopCam(const std::string& trigger) {
  if (engine::Animator* animator = anim.Get()) {
    // An animator trigger stays set until a transition uses it, so a leftover ExitShop could close
    // the shop view as soon as it opens.
    animator->ResetTrigger("ExitShop");
    animator->SetTrigger(trigger);
  }
}

void CamController::ExitShop() {
  SetTrigger("ExitShop");
}

void CamController::EnterHouseMode(ICamHouseView* house) {
  if (house == nullptr)
    return;
  if (house_ == nullptr) {
    // Saved once: entering again while inside keeps the run's distances to return to.
    if (const auto* settings = engine().FindObjectOfType<engine::RenderSettings>()) {
      fogStartDistanceBefore_ = settings->fogStart;
      fogEndDistanceBefore_ = settings->fogEnd;
    }
  }
  house_ = house;
  roomChanged_ = house->onRoomChanged().Add(this, [this] {
    if (house_ != nullptr)
      SetBool("RoomMode", house_->HasCurrentRoom());
  });
  SetBool("HouseMode", true);
  StartFog(houseFogStartDist, houseFogEndDist);
}

void CamController::ExitHouse() {
  // Outside the house there are no saved distances to return to, so Warmup can call this at any
  // time without starting a fade.
  if (house_ != nullptr) {
    roomChanged_.Disconnect();
    StartFog(fogStartDistanceBefore_, fogEndDistanceBefore_);
  }
  house_ = nullptr;
  SetBool("HouseMode", false);
}

void CamController::StartFog(float toStart, float toEnd) {
  const auto* settings = engine().FindObjectOfType<engine::RenderSettings>();
  if (settings == nullptr)
    return;
  // Two fades at once would write the same distances in turn. The new one starts from the current
  // values, so a fade cut short continues without a jump.
  if (!fogRoutine_.empty())
    StopRoutine(fogRoutine_);
  fogRoutine_ = StartRoutine(SmoothFog(settings->fogStart, settings->fogEnd, toStart, toEnd));
}

engine::Routine CamController::SmoothFog(float fromStart, float fromEnd, float toStart,
                                         float toEnd) {
  float remaining = smoothFogDuration;
  while (remaining > 0) {
    co_await engine::EndOfFrame();
    remaining -= engine().time().deltaTime();
    // With a duration of 2 seconds and 1.5 remaining, t is 0.25, so a fog start going from 10 to
    // 50 stands at 20. The test covers a duration set to zero during the fade.
    const float t =
        smoothFogDuration > 0 ? engine::math::Clamp01(1 - remaining / smoothFogDuration) : 1.0f;
    if (auto* settings = engine().FindObjectOfType<engine::RenderSettings>()) {
      settings->fogStart = engine::math::Lerp(fromStart, toStart, t);
      settings->fogEnd = engine::math::Lerp(fromEnd, toEnd, t);
    }
  }
  // Writes the exact end values; with a duration of zero the loop is skipped and this is the whole
  // change.
  if (auto* settings = engine().FindObjectOfType<engine::RenderSettings>()) {
    settings->fogStart = toStart;
    settings->fogEnd = toEnd;
  }
}

void CamController::OnPhysicsStep() {
  Player* player = followTarget_.Get();
  if (player == nullptr)
    return;
  glm::vec3 target = FollowedTransform(*player).position();
  float smoothing = smoothTime;
  if (house_ != nullptr) {
    // The house may have no point to offer, in which case the rig goes on following the player
    // with the normal smoothing.
    if (const std::optional<glm::vec3> point = house_->CamTarget()) {
      target = *point;
      smoothing = houseSmoothTime;
    }
  }
  // Without followTargetOnX the rig stays on the centre line, and this applies to a house point
  // too: (3, 1, 5) becomes (0, 1, 5).
  const glm::vec3 wanted(followTargetOnX ? target.x : 0.0f, target.y, target.z);
  const float dt = engine().time().deltaTime();
  // During a push the transform includes the push offset, so the smoothing continues from the
  // stored follow position instead; otherwise the offset would build up from step to step.
  const glm::vec3 position =
      engine::math::SmoothDamp(pushing_ ? followPosition_ : transform().position(), wanted,
                               posVelocity_, smoothing, std::numeric_limits<float>::infinity(), dt);
  followPosition_ = position;
  glm::vec3 push(0.0f);
  if (pushing_) {
    pushTime_ += dt;
    const float u = pushDuration > 0 ? pushTime_ / pushDuration : 1.0f;
    if (u >= 1.0f) {
      pushing_ = false;
    } else if (const engine::Camera* camera = cam.Get()) {
      // Out fast, back slower: a sine arch skewed toward its start.
      const float arch = std::sin(glm::pi<float>() * std::sqrt(u));
      push = camera->transform().forward() * (pushDistance * arch);
    }
  }
  transform().SetPositionAndRotation(position + push, player->transform().rotation());
}

void CamController::Push() {
  if (followTarget_.Get() == nullptr || house_ != nullptr)
    return;
  // A push begun during another restarts the clock but keeps the stored position, because the
  // transform is displaced at that moment.
  if (!pushing_)
    followPosition_ = transform().position();
  pushing_ = true;
  pushTime_ = 0;
}

void CamController::Reflect(engine::Visitor& v) {
  v("cam", cam);
  v("pushDistance", pushDistance);
  v("pushDuration", pushDuration);
  v("smoothTime", smoothTime);
  v("houseSmoothTime", houseSmoothTime);
  v("followTargetOnX", followTargetOnX);
  v("smoothFogDuration", smoothFogDuration);
  v("houseFogStartDist", houseFogStartDist);
  v("houseFogEndDist", houseFogEndDist);
  v("anim", anim);
}

}  // namespace game
