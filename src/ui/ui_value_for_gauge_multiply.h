#pragma once
// UIValueForGaugeMultiply: the victory's multiply offer: the swinging gauge, the
// multiplier under its cursor, the money times that multiplier, and the button that
// stops it (its click calls ButtonTapped, bound in content). A tap stops the gauge and
// disables the button; `delayStayMultiply` seconds later (real time) OnStop is raised,
// and the victory screen asks for the video.
// Content:
//   {"type": "UIValueForGaugeMultiply", "gaugeMultiply": "#Gauge", "multiplier": "#Button/Label",
//    "counter": "#Amount", "button": "#Button", "delayStayMultiply": 0.4}

#include <cstdint>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "toolkit/widgets/ui_incrementable_counter.h"
#include "ui/ui_gauge_multiply.h"

namespace game {

class UIValueForGaugeMultiply final : public engine::Component {
 public:
  class StopEvent : public engine::Event<UIValueForGaugeMultiply*> {};

  StopEvent OnStop;                // code listeners only
  float delayStayMultiply = 0.4f;  // seconds of real time between the tap and OnStop
  engine::Ref<UIGaugeMultiply> gaugeMultiply;
  engine::Ref<toolkit::UIIncrementableCounter> multiplier;
  engine::Ref<toolkit::UIIncrementableCounter> counter;
  engine::Ref<engine::ui::Button> button;  // optional
  std::int64_t initialValue = 0;

  // Takes the money to multiply and puts the gauge at rest.
  void Setup(std::int64_t value);
  void StartGauge();
  // The button: stops the gauge, then raises OnStop after the delay.
  void ButtonTapped();
  // The money times the multiplier under the cursor, truncated toward zero.
  [[nodiscard]] std::int64_t GetCurrentValue() const;
  [[nodiscard]] std::int64_t CurrentMultiplier() const;

  static void DescribeOperations(engine::OperationsBuilder<UIValueForGaugeMultiply>& b);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnUpdate() override;

 private:
  engine::Routine RaiseStopAfterDelay();
  void SetButtonInteractable(bool interactable);
};

}  // namespace game
