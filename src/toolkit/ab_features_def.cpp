#include "toolkit/ab_features_def.h"

#include <cmath>
#include <unordered_set>

namespace toolkit {

std::string ABFeaturesDef::Validate() const {
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < features.size(); ++i) {
    const std::string& id = features[i].id;
    if (id.empty())
      return "features[" + std::to_string(i) + "].id is empty: give every feature its key";
    if (!seen.insert(id).second) {
      return "features[" + std::to_string(i) + "].id '" + id +
             "' is listed twice; only the first entry would count";
    }
  }
  return {};
}

std::string ABCohortsDef::Validate() const {
  if (!std::isfinite(cohortPercentageChance) || cohortPercentageChance < 0 ||
      cohortPercentageChance > 1) {
    return "cohortPercentageChance must be a probability in [0, 1]";
  }
  if (cohortPercentageChance * static_cast<float>(cohorts.size() + 1) > 1.0001f) {
    return "cohortPercentageChance times the number of cohorts (\"Control\" included) is above "
           "1: the last cohorts could never be drawn at their odds";
  }
  return {};
}

}  // namespace toolkit
