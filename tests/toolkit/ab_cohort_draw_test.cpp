#include <gtest/gtest.h>

#include "toolkit/ab_features_def.h"
#include "toolkit/scripted_random.h"
#include "toolkit/toolkit_ab_cohort_provider.h"

namespace {

using toolkit::ABCohortsDef;
using toolkit::ToolkitABCohortProvider;
using toolkit::testing::ScriptedRandom;

TEST(ABCohortDraw, EachCandidateTakesItsShareAndTheRestGetNoCohort) {
  const ABCohortsDef def{0.25f, {"A", "B"}};
  const std::pair<double, const char*> cases[] = {
      {0.0, "Control"}, {0.25, "Control"}, {0.2500001, "A"}, {0.5, "A"},
      {0.5000001, "B"}, {0.75, "B"},       {0.7500001, ""},  {0.999, ""}};
  for (const auto& [r, expected] : cases) {
    ScriptedRandom random({}, {r});
    EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(random, def, nullptr), expected)
        << "r = " << r;
    EXPECT_EQ(random.draws, 1);
  }
  EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(def),
            (std::vector<std::string>{"Control", "A", "B"}));
}

TEST(ABCohortDraw, TablesThatCannotHoldTheirOddsAreRejected) {
  EXPECT_EQ(ABCohortsDef({0.25f, {"A", "B", "C"}}).Validate(), "");
  EXPECT_NE(ABCohortsDef({0.3f, {"A", "B", "C"}}).Validate(), "");
  EXPECT_NE(ABCohortsDef({-0.1f, {}}).Validate(), "");
  toolkit::ABFeaturesDef features;
  features.features = {{"X", true, {}}, {"X", false, {}}};
  EXPECT_NE(features.Validate().find("listed twice"), std::string::npos);
}

// Shares that leave players without a cohort load, with a warning for the author.
TEST(ABCohortDraw, SharesThatDoNotAddUpToOneAreWorthAWarning) {
  EXPECT_EQ(ABCohortsDef({0.25f, {"A", "B", "C"}}).Warning(), "");
  EXPECT_EQ(ABCohortsDef({1.0f / 6, {"A", "B", "C", "D", "E"}}).Warning(), "");
  const std::string shipped = ABCohortsDef({0.16f, {"A", "B", "C", "D", "E"}}).Warning();
  EXPECT_NE(shipped.find("add up to 0.96"), std::string::npos) << shipped;
  EXPECT_NE(shipped.find("4% of the players draw no cohort"), std::string::npos) << shipped;
  EXPECT_NE(ABCohortsDef({0.0f, {}}).Warning(), "");
}

}  // namespace
