/*
 * Moves and turns a platform, or the body it is given, a little on each physics step while
 * started. Activate captures the path on the first start after creation or a reset; OnPhysicsStep
 * then serves the start delay before Move and Turn advance, each on its own timers. Both work out
 * a target in parent or world space and hand it to the rigidbody when one is set, otherwise to the
 * transform. ResetMovingPlatform restores the placement stored at creation and drops the captured
 * path.
 */
#include "game/runner/moving_platform.h"

#include <algorithm>
#include <cmath>

#include "engine/content/operations.h"
#include "engine/content/reflect.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "game/runner/trigger_moving_platform.h"

namespace game {

namespace {

glm::vec3 ParentPoint(const engine::Transform& t, const glm::vec3& local) {
  const engine::Transform* parent = t.parent();
  return parent != nullptr ? parent->TransformPoint(local) : local;
}

glm::quat ParentRotation(const engine::Transform& t) {
  const engine::Transform* parent = t.parent();
  return parent != nullptr ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace

void MovingPlatform::OnCreated() {
  started_ = false;
  // The start kept for a reset is that of what moves: a platform moving a body stays
  // where it is itself.
  const engine::Transform& moved = Moved();
  startPos_ = moved.localPosition();
  startRot_ = moved.localRotation();
}

void MovingPlatform::OnFirstActive() {
  if (TriggerMovingPlatform* trigger = triggerMoving.Get()) {
    trigger->Init(this);
  } else {
    Activate(true);
  }
}

engine::Transform& MovingPlatform::Moved() const {
  engine::Rigidbody* body = bodyToMove.Get();
  return body != nullptr ? body->transform() : transform();
}

void MovingPlatform::Activate(bool active) {
  if (!active) {
    // The timers and the captured path stay as they are, so a later start carries on from the same
    // point of the cycle.
    started_ = false;
    return;
  }
  if (started_)
    return;
  started_ = true;
  // The path begins where the object stands at its first start, not at creation, so a move made
  // while it waited counts.
  if (!isInit_) {
    const engine::Transform& moved = Moved();
    p1_ = local ? moved.localPosition() : moved.position();
    r1_ = local ? moved.localRotation() : moved.rotation();
    p2_ = p1_ + moveDelta;
    currentTimeMove_ = currentTimeMoveRotation_ = currentTimeMoveRotationPingPong_ = 0;
    r2_ = r1_ * engine::math::EulerToQuat(rotationDelta);
    // Degrees per second: 90 degrees over 2 seconds gives 45. A zero duration gives no speed
    // instead of a division by zero.
    rotationSpeed_ =
        moveRotationDuration != 0 ? rotationDelta / moveRotationDuration : glm::vec3(0.0f);
    if (moveDuration > 0) {
      const glm::vec3 here = transform().localPosition();
      // Subtracting two converted points cancels the parent's position and leaves the offset alone
      // as a world vector.
      curLookDir1_ = ParentPoint(transform(), here + moveDelta) - ParentPoint(transform(), here);
      curLookDir2_ = -curLookDir1_;
    }
    isInit_ = true;
  }
  needRotate_ = true;
  curLookDir_ = curLookDir1_;
}

void MovingPlatform::ActivatePlateforme(bool active) {
  if (!active) {
    Activate(false);
  } else if (!triggerMoving) {
    Activate(true);
  }
}

void MovingPlatform::ResetMovingPlatform() {
  engine::Transform& moved = Moved();
  moved.SetLocalPositionAndRotation(startPos_, startRot_);
  if (engine::Rigidbody* body = bodyToMove.Get()) {
    // A kinematic move asked for at the last step would land after the reset.
    body->MovePosition(moved.position());
    body->MoveRotation(moved.rotation());
  }
  inverseRot_ = false;
  curR_ = false;
  currentTimeMove_ = currentTimeMoveRotation_ = currentTimeMoveRotationPingPong_ = 0;
  isInit_ = false;
  started_ = false;
}

bool MovingPlatform::Moving() const {
  if (!started_ || (delayBeforeStart > 0 && delayBeforeStart > currentTimeDelay_))
    return false;
  if (!oneLoop)
    return true;
  // A cycle is out and back in ping-pong, so with a moveDuration of 3 the movement lasts until 6
  // seconds there and until 3 one way, the same limits at which Move stops.
  const float cycles = pingpong ? 2.0f : 1.0f;
  const bool moves = moveDuration > 0 && currentTimeMove_ < cycles * moveDuration;
  const bool turns =
      moveRotationDuration > 0 && currentTimeMoveRotation_ < cycles * moveRotationDuration;
  return moves || turns;
}

void MovingPlatform::AttachAI(engine::Component* rider) {
  if (rider != nullptr)
    listAIAttch_.emplace_back(rider);
}

void MovingPlatform::StopAllAI() {
  for (const auto& ref : listAIAttch_) {
    if (auto* rider = dynamic_cast<IPlatformRider*>(ref.Get()))
      rider->StopAI();
  }
}

void MovingPlatform::OnPhysicsStep() {
  if (!started_)
    return;
  const float dt = engine().time().deltaTime();
  // The step that completes the delay still returns, so motion begins on the next one: with a
  // delay of 0.05 and steps of 0.02, the fourth step is the first to move.
  if (delayBeforeStart > 0 && delayBeforeStart > currentTimeDelay_) {
    currentTimeDelay_ += dt;
    return;
  }
  if (moveDuration > 0)
    Move(dt);
  if (moveRotationDuration > 0)
    Turn(dt);
}

void MovingPlatform::Move(float dt) {
  const float d = moveDuration;
  if (oneLoop && currentTimeMove_ >= (pingpong ? 2 * d : d))
    return;
  float t = currentTimeMove_ + dt;
  currentTimeMove_ = t;
  if (pingpong && !oneLoop) {
    // needRotate_ lets the direction flip only once at the far end; without it each step of the
    // way back would flip it again. The restart of the cycle re-arms it.
    if (t >= d && needRotate_) {
      needRotate_ = false;
      curLookDir_ = curR_ ? curLookDir1_ : curLookDir2_;
      curR_ = !curR_;
    }
    if (t >= 2 * d) {
      t = currentTimeMove_ = 0;
      curLookDir_ = curR_ ? curLookDir1_ : curLookDir2_;
      curR_ = !curR_;
      needRotate_ = true;
    }
  } else if (!pingpong && !oneLoop && t >= d) {
    t = currentTimeMove_ = 0;
  }
  const float u = std::fmod(t, 2 * d);
  // A triangle wave from 0 to 1 and back: with d = 2, t = 0.5 gives 0.25, t = 2 gives 1 and t = 3
  // gives 0.5. The curve is read with this ratio, so the way back replays it in reverse.
  ratio_ = (d - std::abs(u - d)) / d;
  const float along = moveCurve.empty() ? ratio_ : moveCurve.Evaluate(ratio_);
  const glm::vec3 position = p1_ + (p2_ - p1_) * std::clamp(along, 0.0f, 1.0f);
  engine::Transform& moved = Moved();
  if (engine::Rigidbody* body = bodyToMove.Get()) {
    body->MovePosition(local ? ParentPoint(moved, position) : position);
  } else if (local) {
    moved.SetLocalPosition(position);
  } else {
    moved.SetPosition(position);
  }
}

void MovingPlatform::Turn(float dt) {
  const float r = moveRotationDuration;
  if (oneLoop && currentTimeMoveRotation_ >= (pingpong ? 2 * r : r))
    return;
  currentTimeMoveRotation_ += dt;
  currentTimeMoveRotationPingPong_ += dt;
  engine::Transform& moved = Moved();
  glm::quat rotation = r1_;
  bool restart = false;
  if (pingpong) {
    // This timer restarts at each reversal, while currentTimeMoveRotation_ keeps counting so that
    // a one-loop turn can end after 2 * r.
    if (currentTimeMoveRotationPingPong_ >= r) {
      currentTimeMoveRotationPingPong_ = 0;
      inverseRot_ = !inverseRot_;
    }
  } else if (!oneLoop && currentTimeMoveRotation_ >= r) {
    currentTimeMoveRotation_ = 0;
    restart = true;
  }
  if (!restart) {
    // Each step adds a small turn to the present rotation instead of working it out from r1_; only
    // a one-way restart goes back to r1_ exactly.
    const glm::quat current = local ? moved.localRotation() : moved.rotation();
    const float s = inverseRot_ ? -1.0f : 1.0f;
    rotation = current * engine::math::EulerToQuat(s * rotationSpeed_ * dt);
  }
  if (engine::Rigidbody* body = bodyToMove.Get()) {
    body->MoveRotation(local ? ParentRotation(moved) * rotation : rotation);
  } else if (local) {
    moved.SetLocalRotation(rotation);
  } else {
    moved.SetRotation(rotation);
  }
}

void MovingPlatform::DescribeOperations(engine::OperationsBuilder<MovingPlatform>& ops) {
  ops.Add("Activate", &MovingPlatform::Activate);
  ops.Add("ActivatePlateforme", &MovingPlatform::ActivatePlateforme);
  ops.Add("ResetMovingPlatform", &MovingPlatform::ResetMovingPlatform);
  ops.Add("StopAllAI", &MovingPlatform::StopAllAI);
}

void MovingPlatform::Reflect(engine::Visitor& v) {
  v("moveDuration", moveDuration);
  v("moveDelta", moveDelta);
  v("moveCurve", moveCurve);
  v("moveRotationDuration", moveRotationDuration);
  v("rotationDelta", rotationDelta);
  v("local", local);
  v("delayBeforeStart", delayBeforeStart);
  v("triggerMoving", triggerMoving);
  v("pingpong", pingpong);
  v("oneLoop", oneLoop);
  v("bodyToMove", bodyToMove);
}

}  // namespace game
