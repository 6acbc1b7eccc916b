/*
 * Keeps a rival's walking animation in step with its platform and settles its contact with the
 * runner. While the rival is active, each update copies the platform's motion to the animator and
 * turns the model; PlayerIsCatch ends that activity, stops the platform and chooses between a
 * change of wealth and a shrug. OnRevive is the way back. The flag isActive_ links these paths,
 * since both OnUpdate and AIHandler test it.
 */
#include "game/runner/ai_base.h"

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/runner/rich_manage_player.h"
#include "game/runner/run_controller_lookup.h"
#include "game/shell/core_controller.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"
#include "toolkit/fx/fx.h"

namespace game {

void AIBase::OnCreated() {
  if (CoreController* core = FindRunController(*this))
    reviveConnection_ = core->onRevive.Add(this, [this] { OnRevive(); });
  if (engine::SceneObject* model = visual.Get())
    startRot_ = model->transform().localEulerAngles();
  // Only the heading is kept, turned half round: a start rotation of (10, 90, 0) gives (0, 270,
  // 0).
  inverseStartRot_ = glm::vec3(0, startRot_.y + 180, 0);
  if (RidesWorkingPlatform())
    MovingPlatforme->AttachAI(this);
}

void AIBase::OnFirstActive() {
  lastPos_ = transform().position();
  isActive_ = true;
  FollowPlatform();
}

bool AIBase::RidesWorkingPlatform() const {
  const MovingPlatform* platform = MovingPlatforme.Get();
  return platform != nullptr && (platform->moveDuration > 0 || platform->moveRotationDuration > 0);
}

// The thresholds are inclusive: with a pickpocket minimum of 40, a wealth of 40 gives valueToSteal
// and 39 gives 0. Without a definition the result is also 0, which PlayerIsCatch treats as a
// shrug.
int AIBase::WealthChangeFor(int wealth) const {
  const CoreDef* def = GetCoreDef();
  if (def == nullptr)
    return 0;
  const AI& ai = def->ai;
  if (isPhotographer)
    return wealth >= ai.minRichLevelToPhotograph ? ai.valueToWin : 0;
  return wealth >= ai.minRichLevelToPickpocket ? ai.valueToSteal : 0;
}

void AIBase::SetSpeed(float value) {
  speed_ = value;
  if (engine::Animator* animator = anim.Get())
    animator->SetFloat("Speed", value);
}

void AIBase::FollowPlatform() {
  if (!RidesWorkingPlatform())
    return;
  const float walking = MovingPlatforme->Moving() ? 1.0f : 0.0f;
  // speed_ starts at -1, which differs from both 0 and 1, so the animator gets a first value even
  // from a platform at rest; after that only changes are written.
  if (walking != speed_)
    SetSpeed(walking);
}

void AIBase::OnUpdate() {
  if (!isActive_ || !MovingPlatforme)
    return;
  FollowPlatform();
  const MovingPlatform& platform = *MovingPlatforme;
  if (engine::SceneObject* model = visual.Get()) {
    if (platform.moveDuration > 0) {
      const glm::vec3 travel = platform.curLookDir();
      // A zero vector cannot be normalized, so without a clear direction of travel the model keeps
      // its facing.
      if (glm::length(travel) > 1e-4f)
        model->transform().SetForward(glm::normalize(travel));
    }
    // Applied after the travel direction, so on a platform that both moves and rotates this
    // rotation wins.
    if (platform.moveRotationDuration > 0)
      model->transform().SetLocalEulerAngles(platform.needInverseRot() ? inverseStartRot_
                                                                       : startRot_);
  }
  lastPos_ = transform().position();
}

bool AIBase::PlayerIsCatch(RichManagePlayer& wealth, engine::Rigidbody* body) {
  // Cleared first, whatever the outcome, so that AIHandler does not report the same rival again.
  isActive_ = false;
  SetSpeed(0);
  engine::SceneObject* model = visual.Get();
  if (model != nullptr && body != nullptr) {
    const engine::Transform& runner = body->transform();
    // The point aimed at lies one unit behind the runner, along its heading.
    glm::vec3 target = runner.position() - runner.forward();
    // Kept upright whatever the heights of the two.
    target.y = model->transform().position().y;
    model->transform().LookAt(target);
  }
  if (MovingPlatform* platform = MovingPlatforme.Get()) {
    platform->ActivatePlateforme(false);
    platform->StopAllAI();
  }
  const int change = WealthChangeFor(wealth.richPoor());
  if (change == 0) {
    if (engine::Animator* animator = anim.Get())
      animator->SetTrigger("Nope");
    return false;
  }
  soundFX.Play(&transform());
  toolkit::FX::TryPlayInstance(catchFx.Get(), &transform(), nullptr);
  wealth.LoseToRival(change);
  if (engine::Animator* animator = anim.Get())
    animator->SetTrigger("Catch");
  return true;
}

void AIBase::StopAI() {
  SetSpeed(0);
}

void AIBase::OnRevive() {
  if (!ABFeaturesController::IsActive(engine(), ABFeatures::Checkpoints))
    return;
  isActive_ = true;
  if (engine::SceneObject* model = visual.Get())
    model->transform().SetLocalEulerAngles(startRot_);
  if (!RidesWorkingPlatform())
    return;
  // The platform is reset and started before FollowPlatform, which reads Moving() to choose the
  // animation.
  MovingPlatforme->ResetMovingPlatform();
  MovingPlatforme->ActivatePlateforme(true);
  // Idle while the platform waits for its trigger; the walk resumes when it moves.
  FollowPlatform();
}

void AIBase::Reflect(engine::Visitor& v) {
  v("isPhotographer", isPhotographer);
  v("TimeWaitBeforeMove", TimeWaitBeforeMove);
  v("anim", anim);
  v("visual", visual);
  v("MovingPlatforme", MovingPlatforme);
  v("soundFX", soundFX);
  v("catchFx", catchFx);
}

}  // namespace game
