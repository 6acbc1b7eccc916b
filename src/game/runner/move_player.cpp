/*
 * Moves the runner through each physics step. The root advances and turns with the track, the
 * toMove child takes the sideways offset and height, and visualRotation carries the lean. Setup
 * must come first, since without a player the step does nothing; Go then sets the forward speed.
 * Turn state is saved at the start and at each checkpoint, so that a revive can return the runner
 * to a matching heading and turn count.
 */
#include "game/runner/move_player.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/level/section.h"
#include "game/runner/checkpoints_handler.h"
#include "game/runner/player.h"
#include "game/runner/swerve_x_input_handler.h"
#include "game/runner/swerve_x_smooth_mover.h"
#include "game/runner/turn_zone.h"
#include "game/runner/win_handler.h"
#include "services/ab_features.h"
#include "services/ab_features_controller.h"

namespace game {

MovePlayer::MovePlayer() = default;
MovePlayer::MovePlayer(const MovePlayer& other) = default;
MovePlayer::~MovePlayer() = default;

namespace {
constexpr const char* kHandBone = "mixamorig:RightHand";
}

void MovePlayer::Setup(Player* p) {
  const engine::physics::LayerMaskResult ground = engine().layers().Mask({"Ground"});
  if (!ground)
    engine().log().Warning("MovePlayer: " + ground.error + "; the runner keeps its height", this);
  layerGround_ = ground.mask;
  player_ = p;
  if (engine::SceneObject* shade = umbrella.Get()) {
    if (engine::SceneObject* hand = object().FindDeep(kHandBone)) {
      // Local values kept: the umbrella keeps its authored offset from the hand.
      shade->transform().SetParent(&hand->transform(), false);
    }
  }
  ShowUmbrella(false);
  // The definition's tuning replaces the values set on the components; without a definition they
  // keep their own.
  if (const CoreDef* def = GetCoreDef()) {
    if (swerveInput)
      swerveInput->trackWidth = def->levelWidth;
    if (swerveSmoothMove) {
      swerveSmoothMove->maxSpeed = def->player.lateralMaxSpeed;
      swerveSmoothMove->smoothTime = def->player.lateralSmoothTime;
    }
    maxSpeedY = def->player.heightMaxSpeed;
    smoothTimeY = def->player.heightSmoothTime;
  }
  if (engine::SceneObject* lean = visualRotation.Get())
    desiredRotVisual_ = engine::math::WrapAngle180(lean->transform().localEulerAngles().y);
  lastPosY_ = 0;
  if (toMove)
    oldPosition_ = toMove->transform().position();
  if (TurnZoneHandler* turns = turnZoneHandler.Get())
    turnConnection_ = turns->onTurn.Add(this, [this](Section* section) { OnTurn(section); });
  // Both snapshots start equal, so a checkpoint revive before any checkpoint restores the start
  // state.
  atStart_ = atCheckpoint_ = CurrentTurnState();
  if (CheckpointsHandler* checkpoints = p != nullptr ? p->checkpointsHandler.Get() : nullptr) {
    checkpointConnection_ = checkpoints->onCheckpoints.Add(
        this, [this](Checkpoints*) { atCheckpoint_ = CurrentTurnState(); });
  }
}

MovePlayer::TurnState MovePlayer::CurrentTurnState() const {
  const TurnZoneHandler* turns = turnZoneHandler.Get();
  return TurnState{verti, isTurn, curSectionTurn_, curStartYTurn_,
                   turns != nullptr ? turns->firedCount() : 0};
}

void MovePlayer::RestoreTurnState(const TurnState& state) {
  verti = state.verti;
  // A turn resumes only if its section still exists.
  isTurn = state.isTurn && state.section;
  curSectionTurn_ = state.section;
  curStartYTurn_ = state.startYaw;
  if (TurnZoneHandler* turns = turnZoneHandler.Get())
    turns->RewindTo(state.firedTurns);
}

Section* MovePlayer::curSectionTurn() const {
  return curSectionTurn_.Get();
}

void MovePlayer::ShowUmbrella(bool shown) {
  umbrellaShown_ = shown;
  if (engine::SceneObject* shade = umbrella.Get())
    shade->SetActive(shown);
  if (const Player* p = player_.Get())
    p->SetAnimBool("Flying", shown);
}

// This value feeds the animator and moves nothing; the runner advances by curSpeed times
// speedRatio.
void MovePlayer::SetSpeed(float value) {
  speed_ = value;
  if (const Player* p = player_.Get())
    p->SetAnimFloat("Speed", value);
}

void MovePlayer::Go() {
  const CoreDef* def = GetCoreDef();
  curSpeed = def != nullptr ? def->player.RunningSpeed : 0;
  // Measuring restarts here, or the first step would count any move since Setup as speed.
  if (toMove)
    oldPosition_ = toMove->transform().position();
  if (swerveInput)
    swerveInput->activeControl(true);
}

void MovePlayer::Revive(ReviveAt at) {
  desiredRotVisual_ = 0;
  // The next ground probe compares with this height. Keeping the old one could read the move to a
  // lower spot as a drop and open the umbrella.
  lastPosY_ = transform().position().y;
  currentYSpeed_ = 0;
  offTrackTime_ = 0;
  ShowUmbrella(false);
  // A revive in place keeps the live turn state, since the runner has not gone back along the
  // track.
  if (at != ReviveAt::InPlace)
    RestoreTurnState(at == ReviveAt::Checkpoint ? atCheckpoint_ : atStart_);
  if (toMove) {
    toMove->transform().SetLocalPosition(glm::vec3(0.0f));
    // The runner may have been moved to a checkpoint: no speed spike from the jump.
    oldPosition_ = toMove->transform().position();
  }
  if (swerveInput)
    swerveInput->ResetTarget();
  if (swerveSmoothMove)
    swerveSmoothMove->Stop();
}

// The time must be above zero: OnPhysicsStep hands control back when a positive countdown runs
// out.
void MovePlayer::WaitBeforeMove(float time) {
  needWaitToMove_ = time;
  if (swerveInput)
    swerveInput->activeControl(false);
}

void MovePlayer::ChangeSpeedRatio(float richPoorValue) {
  const CoreDef* def = GetCoreDef();
  if (def == nullptr || !def->player.slowSpeedWhenPoor || def->player.maxValueRich == 0)
    return;
  // With maxValueRich at 100, a value of 50 gives 1.5 and -50 gives 0.5. The zero test above
  // protects the division.
  speedRatio = richPoorValue / static_cast<float>(def->player.maxValueRich) + 1;
}

void MovePlayer::OnTurn(Section* sectionTurn) {
  if (sectionTurn == nullptr)
    return;
  curSectionTurn_ = sectionTurn;
  isTurn = true;
  // Read once and held, so the section is given the same starting yaw at each step of the turn.
  curStartYTurn_ = engine::math::WrapAngle180(sectionTurn->transform().eulerAngles().y);
}

void MovePlayer::EndTurn() {
  isTurn = false;
  // Flips with each finished turn, so two turns bring it back to its first value.
  verti = !verti;
}

void MovePlayer::OnPhysicsStep() {
  Player* p = player_.Get();
  if (p == nullptr)
    return;
  const float dt = engine().time().deltaTime();
  // The bounds of this step before anything moves (the sideways input is a child, whose
  // own step would come after this one).
  if (swerveInput)
    swerveInput->UpdateBounds();
  // Tested before the started and dead checks, so the winning turn plays whatever those two say.
  if (p->Win()) {
    RotateWin(dt);
    SetSpeed(0);
    return;
  }
  if (!p->Started() || p->isDie()) {
    SetSpeed(0);
    return;
  }
  const CoreDef* def = GetCoreDef();
  const float running = def != nullptr ? def->player.RunningSpeed : 0;
  engine::Transform* moved = toMove ? &toMove->transform() : nullptr;
  if (moved != nullptr) {
    const glm::vec3 now = moved->position();
    // Measured from the distance really covered since the last step: 0.1 units in 0.02 s is 5 a
    // second, which at a RunningSpeed of 10 gives 0.5.
    SetSpeed(dt > 0 && running > 0 ? glm::length(now - oldPosition_) / dt / running : 0);
    oldPosition_ = now;
  }
  if (needWaitToMove_ > 0) {
    needWaitToMove_ -= dt;
    if (needWaitToMove_ <= 0 && swerveInput)
      swerveInput->activeControl(true);
    // The step that ends the wait returns too, so movement begins on the next one.
    return;
  }
  engine::Transform& root = transform();
  glm::vec3 position = root.position();
  const WinHandler* finish = p->winHandler.Get();
  // Once the finish is won, lean, sideways motion and height stop, but the turn and the forward
  // move below go on.
  if ((finish == nullptr || !finish->Won()) && moved != nullptr) {
    // The finish run-out without lateral control leads the runner to the centre line.
    const bool centreRunOut = finish != nullptr && finish->isWinning() && !finish->moveActive();
    UpdateRotationPlayerVisual(dt, centreRunOut);
    // One copy is edited by the sideways mover and then the height probe, and written back once.
    // The probe therefore still casts from the position before this step's sideways move.
    glm::vec3 local = moved->localPosition();
    const float target = centreRunOut || !swerveInput ? 0.0f : swerveInput->TargetWorldX();
    if (swerveSmoothMove)
      swerveSmoothMove->ApplyMove(local, target, speedRatio);
    if (ABFeaturesController::IsActive(engine(), ABFeatures::Different_Path))
      UpdatePosY(local, dt);
    moved->SetLocalPosition(local);
  }
  // The turn comes before the forward move, so this step already advances along the new heading.
  if (isTurn) {
    if (Section* section = curSectionTurn_.Get()) {
      const float yaw = section->GetYRotationTurnSection(position, curStartYTurn_, *this);
      // Pitch and roll are kept; only the yaw is replaced.
      glm::vec3 euler = root.eulerAngles();
      euler.y = yaw;
      root.SetEulerAngles(euler);
    }
  }
  const glm::vec3 forward = moved != nullptr ? moved->forward() : root.forward();
  position += forward * curSpeed * speedRatio * dt;
  root.SetPosition(position);
}

void MovePlayer::UpdateRotationPlayerVisual(float dt, bool centreRunOut) {
  const CoreDef* def = GetCoreDef();
  const float maxRot = def != nullptr ? def->player.maxRot : 0;
  float desired = 0;
  if (!centreRunOut && swerveInput) {
    const float deltaX = swerveInput->deltaX();
    // Only the sign of the swerve counts: with maxRot at 30, the smallest push right already asks
    // for 30. The blend below makes the change gradual.
    desired = deltaX > 0 ? maxRot : (deltaX < 0 ? -maxRot : 0);
  }
  desiredRotVisual_ = std::clamp(desired, -std::abs(maxRot), std::abs(maxRot));
  engine::SceneObject* lean = visualRotation.Get();
  if (lean == nullptr)
    return;
  const float rate = def != nullptr ? def->player.rotSpeed : 0;
  engine::Transform& t = lean->transform();
  // At a rate of 10, a 0.02 s step goes a fifth of the way. The cap at 1 keeps a long step from
  // overshooting.
  t.SetLocalRotation(engine::math::Nlerp(t.localRotation(),
                                         engine::math::EulerToQuat({0, desiredRotVisual_, 0}),
                                         std::min(1.0f, dt * rate)));
}

void MovePlayer::UpdatePosY(glm::vec3& local, float dt) {
  const engine::PhysicsSystem* physics = engine().FindSystem<engine::PhysicsSystem>();
  const CoreDef* def = GetCoreDef();
  if (physics == nullptr || def == nullptr || !toMove)
    return;
  // Starting one unit up lets the ray meet a floor level with the feet. That unit counts toward
  // the range: a maxDistRaycast of 5 reaches 4 below them.
  const glm::vec3 from = toMove->transform().position() + glm::vec3(0, 1, 0);
  const auto hit =
      physics->Raycast(from, glm::vec3(0, -1, 0), def->player.maxDistRaycast, layerGround_);
  if (!hit) {
    // Nothing under the feet: off the side of the track, or under a floor where no trigger
    // of the track can ever be met again. A moment is allowed for the seams between pieces.
    offTrackTime_ += dt;
    if (offTrackTime_ > kOffTrackGrace) {
      if (Player* p = player_.Get())
        p->OnLose(LossCause::Fall);
    }
    // No height is written without a hit, so the runner stays level across a gap.
    return;
  }
  // Any hit restarts the count, so only unbroken time off the track adds up to a fall.
  offTrackTime_ = 0;
  float h = hit->point.y;
  // Rises and small drops snap to the ground, larger drops glide under the umbrella. With a limit
  // of 0.5, going from 3 to 2.8 snaps, while going from 3 to 0 glides.
  if (lastPosY_ - h > def->player.minDistSnapGround) {
    ShowUmbrella(true);
    h = engine::math::SmoothDamp(toMove->transform().position().y, h, currentYSpeed_, smoothTimeY,
                                 maxSpeedY, dt);
  } else {
    currentYSpeed_ = 0;
    if (umbrellaShown_)
      ShowUmbrella(false);
  }
  // The probe works in world heights; the moved child's height is relative to the root,
  // which stands at a checkpoint's height after a revive.
  local.y = h - transform().position().y;
  // During a glide this is the smoothed height, not the ground's, so the glide goes on step after
  // step until the remaining drop is within the limit.
  lastPosY_ = h;
}

void MovePlayer::RotateWin(float dt) {
  engine::SceneObject* lean = visualRotation.Get();
  const CoreDef* def = GetCoreDef();
  if (lean == nullptr || def == nullptr)
    return;
  engine::Transform& t = lean->transform();
  // Limited to a fixed angle per step, so unlike the running lean it turns at an even rate.
  t.SetLocalRotation(engine::math::RotateTowards(
      t.localRotation(), engine::math::EulerToQuat({0, 180, 0}), def->player.rotateWinSpeed * dt));
}

void MovePlayer::Reflect(engine::Visitor& v) {
  v("body", body);
  v("swerveInput", swerveInput);
  v("swerveSmoothMove", swerveSmoothMove);
  v("toMove", toMove);
  v("umbrella", umbrella);
  v("turnZoneHandler", turnZoneHandler);
  v("visualRotation", visualRotation);
  v("smoothTimeY", smoothTimeY);
  v("maxSpeedY", maxSpeedY);
}

}  // namespace game
