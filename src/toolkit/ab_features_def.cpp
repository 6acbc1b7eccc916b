/*
 * Checks the authored feature and cohort tables and works out how many players stay on the control
 * game. Both Validate methods return the first problem found as text, or an empty string. Warning
 * builds on ControlShare and only advises.
 */
#include "toolkit/ab_features_def.h"

#include <algorithm>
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
  // NaN passes both range comparisons unnoticed, so the finite test is what rejects it.
  if (!std::isfinite(cohortPercentageChance) || cohortPercentageChance < 0 ||
      cohortPercentageChance > 1) {
    return "cohortPercentageChance must be a probability in [0, 1]";
  }
  // The slack above 1 absorbs float rounding in tables that add up to exactly 1, such as 0.2 with
  // four cohorts plus "Control".
  if (cohortPercentageChance * static_cast<float>(cohorts.size() + 1) > 1.0001f) {
    return "cohortPercentageChance times the number of cohorts (\"Control\" included) is above "
           "1: the last cohorts could never be drawn at their odds";
  }
  return {};
}

}  // namespace toolkit

namespace toolkit {

double ABCohortsDef::ControlShare() const {
  const double each = static_cast<double>(cohortPercentageChance);
  // With a chance of 0.2 and three cohorts, 0.8 of the players are drawn; "Control" has 0.2 and
  // 0.2 is left over, so the share is 0.4.
  const double drawn = each * static_cast<double>(cohorts.size() + 1);
  // "Control" plus the players the draw leaves in no cohort: both keep every default.
  return std::min(1.0, each + std::max(0.0, 1.0 - drawn));
}

std::string ABCohortsDef::Warning() const {
  const double control = ControlShare();
  if (control >= 0.5 - 1e-6)
    return {};
  // While the draw stays within 1, the share equals 1 - chance × cohorts, so half is reached at
  // 0.5 / cohorts: 0.1667 for three.
  return fmt::format(
      "only {0:.4g}% of the players play the control game (\"Control\" and no cohort, with "
      "cohortPercentageChance {1} for each of the {2} cohorts): fewer than half, so most "
      "players get a variant; lower cohortPercentageChance to at most {3:.4g}",
      control * 100.0, cohortPercentageChance, cohorts.size() + 1,
      cohorts.empty() ? 1.0 : 0.5 / static_cast<double>(cohorts.size()));
}

}  // namespace toolkit
