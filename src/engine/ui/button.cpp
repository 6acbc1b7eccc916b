/*
 * A pointer click and the content-bound "Click" operation share one path, so either raises onClick
 * only while the button is interactable, active and enabled.
 */
#include "engine/ui/button.h"

#include "engine/content/reflect.h"

namespace engine::ui {

void Button::Click() {
  if (IsInteractable() && isActiveAndEnabled())
    onClick.Raise();
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
  Click();
}

void Button::DescribeOperations(OperationsBuilder<Button>& b) {
  Selectable::DescribeOperations(b);
  b.Add("Click", &Button::Click);
}

void Button::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v("onClick", onClick);
}

}  // namespace engine::ui
