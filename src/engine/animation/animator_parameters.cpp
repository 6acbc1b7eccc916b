/*
 * Stores an animator's parameter values and answers whether transition conditions hold against
 * them. Reset must run first with the controller, because conditions address values by position in
 * its parameter list. After that the path is test, then consume: a transition is tested through
 * AllHold, and once it fires its conditions go to ConsumeTriggers, so one trigger does not fire it
 * again.
 */
#include "engine/animation/animator_parameters.h"

#include <cmath>

namespace engine {

AnimatorParameters::Value AnimatorParameters::DefaultOf(const AnimatorParameter& parameter) {
  Value v;
  v.type = parameter.type;
  v.number = parameter.defaultFloat;
  v.integer = parameter.defaultInt;
  // Only a Bool takes its flag from the default, so a trigger starts unset even if defaultBool is
  // true.
  v.flag = parameter.type == ParameterType::Bool && parameter.defaultBool;
  return v;
}

void AnimatorParameters::Reset(const AnimatorController& controller) {
  values_.clear();
  for (const AnimatorParameter& p : controller.parameters)
    values_.push_back(DefaultOf(p));
}

bool AnimatorParameters::Holds(const AnimatorCondition& condition) const {
  // A bad index fails every mode, NotEquals and False included.
  if (condition.parameterIndex < 0 ||
      static_cast<std::size_t>(condition.parameterIndex) >= values_.size()) {
    return false;
  }
  const Value& v = values_[static_cast<std::size_t>(condition.parameterIndex)];
  const bool isInt = v.type == ParameterType::Int;
  const float number = isInt ? static_cast<float>(v.integer) : v.number;
  // Only Int equality uses the rounded threshold. With a threshold of 2.5, lround gives 3, so an
  // Int of 3 satisfies Equals and, compared unrounded, Greater as well.
  const auto threshold = static_cast<std::int32_t>(std::lround(condition.threshold));
  switch (condition.mode) {
    case ConditionMode::Greater:
      return number > condition.threshold;
    case ConditionMode::Less:
      return number < condition.threshold;
    case ConditionMode::Equals:
      return isInt ? v.integer == threshold : v.number == condition.threshold;
    case ConditionMode::NotEquals:
      return isInt ? v.integer != threshold : v.number != condition.threshold;
    case ConditionMode::True:
    case ConditionMode::Trigger:
      return v.flag;
    case ConditionMode::False:
      return !v.flag;
  }
  return false;
}

bool AnimatorParameters::AllHold(const std::vector<AnimatorCondition>& conditions) const {
  for (const AnimatorCondition& c : conditions) {
    if (!Holds(c))
      return false;
  }
  // An empty list holds, which lets a transition depend on its exit time alone.
  return true;
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimatorCondition>& conditions) {
  for (const AnimatorCondition& c : conditions) {
    if (c.mode != ConditionMode::Trigger || c.parameterIndex < 0 ||
        static_cast<std::size_t>(c.parameterIndex) >= values_.size()) {
      continue;
    }
    Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
    // The mode alone is not enough: a Bool tested with Trigger mode keeps its flag.
    if (v.type == ParameterType::Trigger)
      v.flag = false;
  }
}

}  // namespace engine
