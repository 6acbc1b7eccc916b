#pragma once
// UIMoveToTarget: a flying icon. Each time it becomes active (and on StartMove) it waits
// for the end of the frame and initialDelay seconds, then travels from where it is to
// the target's local position in animDuration seconds of game time, each axis along its
// curve (fraction of the way covered over 0–1). At the end it raises onMoveDone and,
// with destroyOnEnd, goes back to its pool (an object from no pool is destroyed).
// Content:
//   {"type": "UIMoveToTarget", "target": "@…", "initialDelay": 0.1, "animDuration": 0.6,
//    "xCurve": {"keys": […]}, "yCurve": {"keys": […]}, "destroyOnEnd": true}
// The target's local position and the icon's anchored position are read in the same
// parent space. One move at a time: a start asked for during a move is ignored.

#include "engine/content/operations.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/pooled_object.h"

namespace toolkit {

class UIMoveToTarget final : public engine::Component, public PooledObjectListener {
 public:
  engine::Ref<engine::ui::RectTransform> target;
  float initialDelay = 0;     // seconds
  float animDuration = 0.5f;  // seconds
  engine::AnimationCurve xCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve yCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool autoStart = true;
  bool destroyOnEnd = false;
  engine::Event<> onMoveDone;

  void StartMove();
  [[nodiscard]] bool moving() const { return IsRoutineRunning(move_); }

  // A pooled icon keeps its curves and listeners between uses.
  void OnReset() override {}
  void OnRelease() override {}

  template <class T>
  static void DescribeOperations(engine::OperationsBuilder<T>& b) {
    b.Add("StartMove", &UIMoveToTarget::StartMove);
  }
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnEnabled() override;

 private:
  engine::Routine Move();

  engine::RoutineHandle move_{};
};

}  // namespace toolkit
