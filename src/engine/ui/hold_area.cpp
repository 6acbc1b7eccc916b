/*
 * Turns pointer calls into paired press and release events. held_ is the gate: a press that was
 * refused raises no release.
 */
#include "engine/ui/hold_area.h"

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

float HoldArea::heldFor() const {
  return held_ ? static_cast<float>(engine().time().unscaledTimeAsDouble() - since_) : 0.0f;
}

void HoldArea::OnPointerDown(const PointerEvent& /*event*/) {
  if (const auto* rect = GetComponent<RectTransform>();
      rect != nullptr && !rect->groupInteractable())
    return;
  // Set before raising, so listeners already see the hold.
  held_ = true;
  since_ = engine().time().unscaledTimeAsDouble();
  onPointerDown.Raise();
}

void HoldArea::OnPointerUp(const PointerEvent& /*event*/) {
  if (!held_)
    return;
  // Cleared first, so a listener that disables this component does not cause a second release.
  held_ = false;
  onPointerUp.Raise();
}

void HoldArea::OnDisabled() {
  // Ends a running hold, so listeners are not left waiting for a release.
  if (held_) {
    held_ = false;
    onPointerUp.Raise();
  }
}

void HoldArea::Reflect(Visitor& v) {
  v("onPointerDown", onPointerDown);
  v("onPointerUp", onPointerUp);
}

}  // namespace engine::ui
