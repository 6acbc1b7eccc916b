/*
 * Times a press using holdTime alone, where a negative value means no press is being timed.
 */
#include "toolkit/widgets/ui_hold_button.h"

#include "engine/engine.h"

namespace toolkit {

void UIHoldButton::Reflect(engine::Visitor& v) {
  v("holdDuration", holdDuration);
  v("onHold", onHold);
}

void UIHoldButton::OnPointerDown(const engine::ui::PointerEvent& /*event*/) {
  holdTime = engine().time().time();
}

void UIHoldButton::OnPointerUp(const engine::ui::PointerEvent& /*event*/) {
  holdTime = -1;
}

void UIHoldButton::OnUpdate() {
  if (holdTime < 0 || engine().time().time() - holdTime <= holdDuration)
    return;
  // Cleared before raising, so one press fires once and listeners already see the button disarmed.
  holdTime = -1;
  onHold.Raise();
}

}  // namespace toolkit
