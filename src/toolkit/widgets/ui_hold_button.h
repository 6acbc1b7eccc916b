#pragma once
// UIHoldButton: raises onHold once a press has lasted more than holdDuration seconds of
// game time; the next event needs a new press. Content:
//   {"type": "UIHoldButton", "holdDuration": 0.8, "onHold": [ …calls… ]}

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handler.h"

namespace toolkit {

class UIHoldButton final : public engine::Component, public engine::ui::PointerHandler {
 public:
  float holdDuration = 0.5f;  // seconds
  engine::Event<> onHold;
  float holdTime = -1;  // game time of the press, -1 when not pressed

  void OnPointerDown(const engine::ui::PointerEvent& event) override;
  void OnPointerUp(const engine::ui::PointerEvent& event) override;

  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;
};

}  // namespace toolkit
