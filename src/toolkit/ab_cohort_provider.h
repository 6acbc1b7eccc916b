#pragma once
// Where the player's A/B cohort comes from. Two sources exist: the local one, which draws
// and saves a cohort (ToolkitABCohortProvider), and the publishing SDK's.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace toolkit {

class IABCohortProvider : public engine::Component {
 public:
  // The player's cohort; empty when the player is in none.
  virtual std::string GetPlayerCohort() = 0;
  // The cohorts this source can assign.
  virtual std::vector<std::string> GetAvailableCohorts() = 0;

 protected:
  IABCohortProvider() = default;
  IABCohortProvider(const IABCohortProvider&) = default;
};

}  // namespace toolkit
