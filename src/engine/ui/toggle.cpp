/*
 * Holds an on/off value and shows one of two optional objects to match it. Clicks and Flip pass
 * through SetIsOn, which stores, redraws and then notifies.
 */
#include "engine/ui/toggle.h"

#include "engine/content/reflect.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_)
    return;
  // The value and graphics are settled before listeners run, so a listener reading isOn() gets the
  // new state.
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphics();
}

void Toggle::ShowGraphics() {
  if (SceneObject* o = graphicOn.Get())
    o->SetActive(isOn_);
  if (SceneObject* o = graphicOff.Get())
    o->SetActive(!isOn_);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/) {
  if (IsInteractable())
    Flip();
}

void Toggle::OnEnabled() {
  Selectable::OnEnabled();
  // Reflect sets isOn_ without touching the graphics, so they are matched here.
  ShowGraphics();
}

void Toggle::DescribeOperations(OperationsBuilder<Toggle>& b) {
  Selectable::DescribeOperations(b);
  b.Add("SetIsOn", &Toggle::SetIsOn);
  b.Add("Flip", &Toggle::Flip);
}

void Toggle::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v("isOn", isOn_);
  v("graphicOn", graphicOn);
  v("graphicOff", graphicOff);
  v("onValueChanged", onValueChanged);
}

}  // namespace engine::ui
