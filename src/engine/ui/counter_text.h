#pragma once
// CounterText: shows a whole number in the Text on its object, rolling up (or down) to a
// new value over rollDuration seconds (unscaled clock), with digit grouping ("12,500")
// and a prefix and suffix. Content drives it through its operations ("Add", "SetValue").
//   {"type": "CounterText", "value": 1200, "prefix": "", "suffix": "", "rollDuration": 0.4}

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/content/operations.h"
#include "engine/scene/component.h"

namespace engine::ui {

class CounterText final : public Component {
 public:
  std::string prefix;
  std::string suffix;
  float rollDuration = 0.4f;

  [[nodiscard]] int value() const { return value_; }
  // What the text shows now (between the old and the new value while rolling).
  [[nodiscard]] int shown() const { return static_cast<int>(std::lround(shown_)); }
  void SetValue(int value);
  void Add(int amount) { SetValue(value_ + amount); }
  // Shows `value` at once.
  void Snap(int value);

  static void DescribeOperations(OperationsBuilder<CounterText>& b);
  void Reflect(Visitor& v) override;

 protected:
  void OnEnabled() override;
  void OnUpdate() override;

 private:
  void Show();
  int value_ = 0;
  double shown_ = 0.0;
  double rollFrom_ = 0.0;
  float rollClock_ = 0.0f;
};

// "12,500" for 12500; "-3,000" for -3000.
[[nodiscard]] std::string GroupDigits(std::int64_t value);

}  // namespace engine::ui
