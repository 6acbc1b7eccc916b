#pragma once
// UIGaugeMultiply: the swinging cursor of the victory's multiplier gauge. While started,
// each physics step moves the cursor back and forth (a slide of `moveDelta` over
// `moveDuration` seconds, and/or a turn of `rotationDelta` degrees over
// `moveRotationDuration` seconds; 0 turns a swing off) and reads the multiplier under it
// from `valueMultiplyWithTime`: at the swing phase 0 → 1 → 0 for the slide, at the time
// wrapped into [0, 2 × moveRotationDuration) for the turn (kept when both run). A UI
// cursor slides through its rectangle's anchored position. Content:
//   {"type": "UIGaugeMultiply", "cursor": "#Cursor", "valueMultiplyWithTime": {"keys": […]},
//    "moveDelta": [800, 0, 0], "moveCurve": {"keys": […]}, "moveDuration": 0.9,
//    "moveRotationDuration": 0, "rotationDelta": [0, 0, 0]}

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

class UIGaugeMultiply final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> cursor;
  engine::AnimationCurve valueMultiplyWithTime;
  glm::vec3 moveDelta{0.0f};
  engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float moveDuration = 0;          // seconds of one sweep of the slide; 0: no slide
  float moveRotationDuration = 0;  // seconds of one sweep of the turn; 0: no turn
  glm::vec3 rotationDelta{0.0f};   // Euler degrees of the far end of the turn

  [[nodiscard]] bool Started() const { return started_; }
  [[nodiscard]] float MultiplierValue() const { return multiplierValue_; }

  // Puts the cursor back at its rest pose (where it was when the gauge was created, so
  // every victory sweeps the same range) and takes the swing's ends from there; ignored
  // while the gauge swings.
  void Setup();
  void StartGauge() { started_ = true; }
  void StopGauge() { started_ = false; }

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnCreated() override;
  void OnDisabled() override { started_ = false; }
  void OnPhysicsStep() override;

 private:
  bool started_ = false;
  float multiplierValue_ = 0;
  glm::vec3 p1_{0.0f};
  glm::vec3 p2_{0.0f};
  glm::quat r1_{1, 0, 0, 0};
  glm::quat r2_{1, 0, 0, 0};
  float startTime_ = 0;
  float startTimeRotation_ = 0;
  glm::quat resetRot_{1, 0, 0, 0};
  glm::vec3 resetPos_{0.0f};
};

}  // namespace game
