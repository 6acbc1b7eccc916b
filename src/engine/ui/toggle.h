#pragma once
// Toggle: an on/off switch flipped by a click. The on and off graphics (objects) are shown
// to match; onValueChanged(isOn) is raised on every change and only then (setting the
// value it already has notifies nobody).
//   {"type": "Toggle", "isOn": true, "graphicOn": "#On", "graphicOff": "#Off",
//    "onValueChanged": [{"target": "#", "component": "…", "call": "…", "dynamic": true}]}

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Toggle final : public Selectable {
 public:
  Ref<SceneObject> graphicOn;
  Ref<SceneObject> graphicOff;
  Event<bool> onValueChanged;

  [[nodiscard]] bool isOn() const { return isOn_; }
  // Notifies the listeners when the value changes.
  void SetIsOn(bool on);
  // Changes the value (and the graphics) without notifying anyone.
  void SetIsOnWithoutNotify(bool on);
  void Flip() { SetIsOn(!isOn_); }

  void OnPointerClick(const PointerEvent& event) override;

  static void DescribeOperations(OperationsBuilder<Toggle>& b);
  void Reflect(Visitor& v) override;

 protected:
  void OnEnabled() override;

 private:
  void ShowGraphics();
  bool isOn_ = false;
};

}  // namespace engine::ui
