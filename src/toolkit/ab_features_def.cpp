#include "toolkit/ab_features_def.h"

#include <cmath>

#include <fmt/format.h>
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

namespace toolkit {

std::string ABCohortsDef::Warning() const {
  const double total =
      static_cast<double>(cohortPercentageChance) * static_cast<double>(cohorts.size() + 1);
  if (std::abs(total - 1.0) <= 1e-3)
    return {};
  return fmt::format(
      "the cohorts' shares (cohortPercentageChance {0} for each of the {1} cohorts, \"Control\" "
      "included) add up to {2:.4g}, not 1: {3:.4g}% of the players draw no cohort and keep every "
      "feature's default",
      cohortPercentageChance, cohorts.size() + 1, total, std::max(0.0, (1.0 - total) * 100.0));
}

}  // namespace toolkit
