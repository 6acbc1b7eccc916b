/*
 * Runs the flight as a coroutine. StartMove launches it, move_ tells whether it is still running,
 * and Move writes anchoredPosition once per frame until its time is used up, then notifies
 * listeners and optionally releases the object.
 */
#include "toolkit/widgets/ui_move_to_target.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "toolkit/pools_manager.h"

namespace toolkit {

void UIMoveToTarget::Reflect(engine::Visitor& v) {
  v("target", target);
  v("initialDelay", initialDelay);
  v("animDuration", animDuration);
  v("xCurve", xCurve);
  v("yCurve", yCurve);
  v("autoStart", autoStart);
  v("destroyOnEnd", destroyOnEnd);
  v("onMoveDone", onMoveDone);
}

void UIMoveToTarget::OnEnabled() {
  // The activation start covers autoStart's.
  StartMove();
}

void UIMoveToTarget::StartMove() {
  if (moving() || !isActiveAndEnabled())
    return;
  move_ = StartRoutine(Move());
}

engine::Routine UIMoveToTarget::Move() {
  co_await engine::EndOfFrame();
  co_await engine::Seconds(initialDelay);
  auto* rect = GetComponent<engine::ui::RectTransform>();
  const engine::ui::RectTransform* goal = target.Get();
  if (rect == nullptr || goal == nullptr) {
    engine().log().Warning("UIMoveToTarget needs its RectTransform and a target", this);
    co_return;
  }
  // Both ends are read once, after the delay, so a target that moves during the flight is not
  // followed.
  const glm::vec2 start = rect->anchoredPosition;
  const glm::vec3 end = goal->transform().localPosition();
  const glm::vec2 delta = glm::vec2(end.x, end.y) - start;
  float remaining = animDuration;
  while (remaining > 0) {
    co_await engine::EndOfFrame();
    remaining -= engine().time().deltaTime();
    // With animDuration 0.5 and 0.2 left, p is 0.6. The loop condition rules out a division by
    // zero.
    const float p = 1 - remaining / animDuration;
    rect->anchoredPosition = {start.x + xCurve.Evaluate(p) * delta.x,
                              start.y + yCurve.Evaluate(p) * delta.y};
  }
  // Raised before the release, so listeners run while the icon is still in use.
  onMoveDone.Raise();
  if (destroyOnEnd)
    PoolsManager::ReleaseObject(&object());
}

}  // namespace toolkit
