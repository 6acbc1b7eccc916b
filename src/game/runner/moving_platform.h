#pragma once
// MovingPlatform: an object (platform, obstacle, the carrier of a rival runner) that
// moves along an offset and/or rotates, each physics step once started.
//
// Movement (moveDuration D > 0): the position follows moveCurve (normalised time → the
// fraction of the way from the start p1 to P2 = p1 + moveDelta, clamped to 0..1; an empty
// curve is a straight line). Ping-pong goes out in D and back in D, flipping curLookDir at
// both ends; one way jumps back to the start after each D; oneLoop stops after one cycle
// (2D ping-pong, D one way) where the cycle ends. Rotation (moveRotationDuration R > 0):
// rotationDelta degrees per R, reversing every R in ping-pong, or restarting from the
// start rotation every R one way. Movement and rotation are independent.
//
// Start: at once when first active, or when `triggerMoving` is reached; after
// delayBeforeStart seconds (counted once per creation: a reset does not replay it).
// With `bodyToMove` the body is moved through the physics engine (kinematic moves); with
// `local` positions and rotations are relative to the moved object's parent.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/content/operations.h"
#include "engine/core/curve.h"
#include "engine/physics_scene/rigidbody.h"
#include "engine/scene/ref.h"
#include "game/shell/core_behaviour.h"

namespace game {

class TriggerMovingPlatform;

// A rival runner carried by a platform: stopped when the platform stops them all.
class IPlatformRider {
 public:
  // Sets the rider's animator float "Speed" to 0.
  virtual void StopAI() = 0;

 protected:
  ~IPlatformRider() = default;
};

class MovingPlatform final : public CoreBehaviour {
 public:
  float moveDuration = 0;  // seconds of one way; 0 or less: no movement
  glm::vec3 moveDelta{0.0f};
  engine::AnimationCurve moveCurve;
  float moveRotationDuration = 0;  // seconds of one rotation phase; 0 or less: none
  glm::vec3 rotationDelta{0.0f};   // Euler degrees per phase
  bool local = false;
  float delayBeforeStart = 0;  // seconds after the start before anything moves
  engine::Ref<TriggerMovingPlatform> triggerMoving;  // when set, waits for it
  bool pingpong = true;
  bool oneLoop = false;
  engine::Ref<engine::Rigidbody> bodyToMove;  // moved instead of the own transform

  // false: stops where it is (timers kept). true: starts (initialising the path on the
  // first start since creation or reset); nothing when already started.
  void Activate(bool active);
  // true starts only a platform that waits for no trigger; false stops.
  void ActivatePlateforme(bool active);
  // What moves (bodyToMove, else the platform) back to its local placement at creation,
  // stopped, path to initialise again at the next start; the start delay already served
  // is kept.
  void ResetMovingPlatform();
  // A rider (a component implementing IPlatformRider) carried by the platform.
  void AttachAI(engine::Component* rider);
  void StopAllAI();

  [[nodiscard]] bool Started() const { return started_; }
  // Started, its start delay served, and (one loop) its cycle not over: what it carries is
  // under way.
  [[nodiscard]] bool Moving() const;
  [[nodiscard]] bool needInverseRot() const { return inverseRot_; }
  // The direction of travel now, outward and on the way back (world vectors).
  [[nodiscard]] const glm::vec3& curLookDir() const { return curLookDir_; }
  [[nodiscard]] const glm::vec3& curLookDir1() const { return curLookDir1_; }
  [[nodiscard]] const glm::vec3& curLookDir2() const { return curLookDir2_; }
  [[nodiscard]] float ratio() const { return ratio_; }
  [[nodiscard]] float currentTimeMove() const { return currentTimeMove_; }
  [[nodiscard]] const glm::vec3& p1() const { return p1_; }
  [[nodiscard]] const glm::vec3& P2() const { return p2_; }

  static void DescribeOperations(engine::OperationsBuilder<MovingPlatform>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnFirstActive() override;
  void OnPhysicsStep() override;

 private:
  [[nodiscard]] engine::Transform& Moved() const;
  void Move(float dt);
  void Turn(float dt);

  glm::vec3 p1_{0.0f};
  glm::vec3 p2_{0.0f};
  glm::quat r1_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat r2_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 rotationSpeed_{0.0f};  // degrees per second per axis
  bool inverseRot_ = false;
  float currentTimeDelay_ = 0;
  float currentTimeMove_ = 0;
  float currentTimeMoveRotation_ = 0;
  float currentTimeMoveRotationPingPong_ = 0;
  bool isInit_ = false;
  bool started_ = false;
  glm::vec3 curLookDir_{0.0f};
  glm::vec3 curLookDir1_{0.0f};
  glm::vec3 curLookDir2_{0.0f};
  glm::vec3 startPos_{0.0f};
  glm::quat startRot_{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<engine::Ref<engine::Component>> listAIAttch_;
  float ratio_ = 0;
  bool needRotate_ = true;
  bool curR_ = false;
};

}  // namespace game

// The trigger that starts platforms, complete wherever platforms are.
#include "game/runner/trigger_moving_platform.h"  // IWYU pragma: export
