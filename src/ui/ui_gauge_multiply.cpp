/*
 * Drives a cursor along a back-and-forth swing and samples a multiplier from a curve as it goes.
 * Setup must run before StartGauge: it computes the swing's ends and its start time, while
 * StartGauge only lets OnPhysicsStep act. Stopping leaves the cursor and multiplierValue_ as they
 * were, so the result can be read afterwards.
 */
#include "ui/ui_gauge_multiply.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

// t wrapped into [0, length) (length > 0).
float Repeat(float t, float length) {
  // Rounding down rather than toward zero keeps negative input in range: -0.5 with length 2 gives
  // 1.5.
  return t - std::floor(t / length) * length;
}

// A UI cursor is placed by its rectangle (the layout pass rewrites its transform's x and
// y), anything else by its transform.
glm::vec3 LocalPositionOf(engine::SceneObject& o) {
  glm::vec3 p = o.transform().localPosition();
  if (auto* rect = o.GetComponent<engine::ui::RectTransform>())
    p = {rect->anchoredPosition.x, rect->anchoredPosition.y, p.z};
  return p;
}

void SetLocalPositionOf(engine::SceneObject& o, const glm::vec3& p) {
  if (auto* rect = o.GetComponent<engine::ui::RectTransform>()) {
    rect->anchoredPosition = {p.x, p.y};
    const glm::vec3 current = o.transform().localPosition();
    // The transform's x and y are written back unchanged, since only z is taken from it for a UI
    // cursor.
    o.transform().SetLocalPosition({current.x, current.y, p.z});
  } else {
    o.transform().SetLocalPosition(p);
  }
}

}  // namespace

void UIGaugeMultiply::Reflect(engine::Visitor& v) {
  v("cursor", cursor);
  v("valueMultiplyWithTime", valueMultiplyWithTime);
  v("moveDelta", moveDelta);
  v("moveCurve", moveCurve);
  v("moveDuration", moveDuration);
  v("moveRotationDuration", moveRotationDuration);
  v("rotationDelta", rotationDelta);
}

void UIGaugeMultiply::OnCreated() {
  if (engine::SceneObject* c = cursor.Get()) {
    resetRot_ = c->transform().localRotation();
    resetPos_ = LocalPositionOf(*c);
  }
}

void UIGaugeMultiply::Setup() {
  if (started_)
    return;
  engine::SceneObject* c = cursor.Get();
  if (c != nullptr) {
    c->transform().SetLocalRotation(resetRot_);
    // The rest pose is restored before p1_ is read below; otherwise the range would drift from
    // wherever the last swing stopped.
    SetLocalPositionOf(*c, resetPos_);
  }
  started_ = false;
  startTime_ = startTimeRotation_ = engine().time().time();
  p1_ = c != nullptr ? LocalPositionOf(*c) : glm::vec3(0.0f);
  p2_ = p1_ + moveDelta;
  r1_ = resetRot_;
  r2_ = r1_ * glm::quat(glm::radians(rotationDelta));
}

void UIGaugeMultiply::OnPhysicsStep() {
  if (!started_)
    return;
  engine::SceneObject* c = cursor.Get();
  const float now = engine().time().time();
  if (moveDuration > 0) {
    const float w = Repeat(now - startTime_, 2 * moveDuration);
    // A triangle wave: with moveDuration 0.9, both 0.45 s and 1.35 s give phase 0.5, first going
    // out and then coming back.
    const float phase = (moveDuration - std::abs(w - moveDuration)) / moveDuration;
    const float f = std::clamp(moveCurve.Evaluate(phase), 0.0f, 1.0f);
    if (c != nullptr)
      SetLocalPositionOf(*c, p1_ + (p2_ - p1_) * f);
    // Sampled at the raw phase, not at the eased f, so changing moveCurve shifts which multiplier
    // lies under a given cursor position.
    multiplierValue_ = valueMultiplyWithTime.Evaluate(phase);
  }
  if (moveRotationDuration > 0) {
    const float w = Repeat(now - startTimeRotation_, 2 * moveRotationDuration);
    const float phase =
        (moveRotationDuration - std::abs(w - moveRotationDuration)) / moveRotationDuration;
    const float f = std::clamp(moveCurve.Evaluate(phase), 0.0f, 1.0f);
    // slerp takes the shorter arc, so a rotationDelta of 270 degrees about one axis swings 90
    // degrees the other way.
    if (c != nullptr)
      c->transform().SetLocalRotation(glm::slerp(r1_, r2_, f));
    // Since w covers both sweeps, the way back can carry different multipliers from the way out.
    multiplierValue_ = valueMultiplyWithTime.Evaluate(w);
  }
}

}  // namespace game
