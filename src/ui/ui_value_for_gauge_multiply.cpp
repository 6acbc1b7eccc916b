/*
 * Derives the offered amount from the gauge's multiplier, sets both counters to follow it on each
 * update, and turns a tap into a delayed OnStop. Setup supplies the money before StartGauge sets
 * the gauge going; listeners of OnStop then read the result through GetCurrentValue.
 */
#include "ui/ui_value_for_gauge_multiply.h"

#include <cmath>

#include "engine/content/operations.h"

namespace game {

void UIValueForGaugeMultiply::Reflect(engine::Visitor& v) {
  v("delayStayMultiply", delayStayMultiply);
  v("gaugeMultiply", gaugeMultiply);
  v("multiplier", multiplier);
  v("counter", counter);
  v("button", button);
  v("initialValue", initialValue);
}

void UIValueForGaugeMultiply::DescribeOperations(
    engine::OperationsBuilder<UIValueForGaugeMultiply>& b) {
  b.Add("ButtonTapped", &UIValueForGaugeMultiply::ButtonTapped);
}

std::int64_t UIValueForGaugeMultiply::CurrentMultiplier() const {
  const UIGaugeMultiply* gauge = gaugeMultiply.Get();
  // The fraction is dropped before the multiplication: at 2.9 the multiplier is 2, so 100 becomes
  // 200 and not 290. Without a gauge the multiplier, and so the amount, is 0.
  return gauge != nullptr ? static_cast<std::int64_t>(std::trunc(gauge->MultiplierValue())) : 0;
}

std::int64_t UIValueForGaugeMultiply::GetCurrentValue() const {
  return initialValue * CurrentMultiplier();
}

void UIValueForGaugeMultiply::SetButtonInteractable(bool interactable) {
  if (engine::ui::Button* b = button.Get())
    b->SetInteractable(interactable);
}

void UIValueForGaugeMultiply::Setup(std::int64_t value) {
  initialValue = value;
  if (UIGaugeMultiply* gauge = gaugeMultiply.Get())
    gauge->Setup();
  if (toolkit::UIIncrementableCounter* m = multiplier.Get())
    m->SetTargetValue(CurrentMultiplier());
  SetButtonInteractable(true);
}

void UIValueForGaugeMultiply::StartGauge() {
  if (UIGaugeMultiply* gauge = gaugeMultiply.Get())
    gauge->StartGauge();
  SetButtonInteractable(true);
}

void UIValueForGaugeMultiply::ButtonTapped() {
  if (UIGaugeMultiply* gauge = gaugeMultiply.Get())
    gauge->StopGauge();
  // Disabled before the delay begins, so a second tap on the button cannot start another routine
  // and raise OnStop twice.
  SetButtonInteractable(false);
  StartRoutine(RaiseStopAfterDelay());
}

engine::Routine UIValueForGaugeMultiply::RaiseStopAfterDelay() {
  co_await engine::RealSeconds(delayStayMultiply);
  // The button is still disabled at this point; a listener that lets the player try again must
  // enable it itself.
  OnStop.Raise(this);
}

void UIValueForGaugeMultiply::OnUpdate() {
  if (toolkit::UIIncrementableCounter* c = counter.Get())
    c->SetTargetValue(GetCurrentValue());
  if (toolkit::UIIncrementableCounter* m = multiplier.Get())
    m->SetTargetValue(CurrentMultiplier());
}

}  // namespace game
