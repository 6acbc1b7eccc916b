/*
 * Rolls a displayed number towards its target. SetValue marks where the roll starts, OnUpdate
 * eases shown_ from there to value_, and Show writes the rounded, grouped result into the Text.
 */
#include "engine/ui/counter_text.h"

#include <algorithm>
#include <cmath>

#include "engine/content/reflect.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace engine::ui {

std::string GroupDigits(std::int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -static_cast<long long>(value) : value);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: in 12500 that is before the
    // third digit.
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

void CounterText::SetValue(int value) {
  if (value == value_)
    return;
  // Starting from the number on show keeps a change in mid-roll from jumping.
  rollFrom_ = shown_;
  rollClock_ = 0.0f;
  value_ = value;
  if (!(rollDuration > 0.0f))
    Snap(value);
}

void CounterText::Snap(int value) {
  value_ = value;
  shown_ = value;
  rollFrom_ = value;
  rollClock_ = rollDuration;
  Show();
}

void CounterText::Show() {
  if (auto* text = GetComponent<Text>())
    text->text = prefix + GroupDigits(std::llround(shown_)) + suffix;
}

void CounterText::OnEnabled() {
  Snap(value_);
}

void CounterText::OnUpdate() {
  if (shown_ == value_)
    return;
  rollClock_ += engine().time().unscaledDeltaTime();
  const double t = rollDuration > 0.0f ? std::clamp(rollClock_ / rollDuration, 0.0f, 1.0f) : 1.0;
  // Fast at first, then slowing: halfway through the time, a roll from 0 to 100 shows 75.
  const double eased = 1.0 - (1.0 - t) * (1.0 - t);
  // The end assigns value_ exactly, so the equality test above stops further updates.
  shown_ = t >= 1.0 ? value_ : rollFrom_ + (value_ - rollFrom_) * eased;
  Show();
}

void CounterText::DescribeOperations(OperationsBuilder<CounterText>& b) {
  b.Add("Add", &CounterText::Add);
  b.Add("SetValue", &CounterText::SetValue);
}

void CounterText::Reflect(Visitor& v) {
  v("value", value_);
  v("prefix", prefix);
  v("suffix", suffix);
  v("rollDuration", rollDuration);
}

}  // namespace engine::ui
