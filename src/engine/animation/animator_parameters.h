#pragma once
// The parameter values of one animator, in its controller's declared order, and the
// transition conditions tested against them.

#include <cstdint>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace engine {

class AnimatorParameters {
 public:
  struct Value {
    ParameterType type = ParameterType::Float;
    float number = 0;          // float parameters
    std::int32_t integer = 0;  // int parameters
    bool flag = false;         // bools, and triggers (set = pending)
  };

  [[nodiscard]] static Value DefaultOf(const AnimatorParameter& parameter);

  // Every parameter back to its default; triggers unset.
  void Reset(const AnimatorController& controller);
  void Clear() { values_.clear(); }
  [[nodiscard]] std::size_t size() const { return values_.size(); }
  // `index` must be in range.
  [[nodiscard]] Value& operator[](int index) { return values_[static_cast<std::size_t>(index)]; }
  [[nodiscard]] const Value& operator[](int index) const {
    return values_[static_cast<std::size_t>(index)];
  }

  // A condition on a parameter the controller does not have never holds.
  [[nodiscard]] bool Holds(const AnimatorCondition& condition) const;
  [[nodiscard]] bool AllHold(const std::vector<AnimatorCondition>& conditions) const;
  // Unsets the triggers a firing transition tested.
  void ConsumeTriggers(const std::vector<AnimatorCondition>& conditions);

 private:
  std::vector<Value> values_;
};

}  // namespace engine
