/*
 * Checks how a cohort table turns one random number into a cohort, which tables are refused and
 * which only earn a warning. The draw is fed scripted numbers, so the edges of the bands can be
 * tested directly. The three tests share one model: Control and each listed cohort take a band of
 * equal width, and whatever is left of the range gets the empty name.
 */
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
  // With a chance of 0.25 the bands end at 0.25, 0.5 and 0.75. A number equal to an edge still
  // belongs to the lower band, so 0.25 gives Control and 0.2500001 gives A.
  const std::pair<double, const char*> cases[] = {
      {0.0, "Control"}, {0.25, "Control"}, {0.2500001, "A"}, {0.5, "A"},
      {0.5000001, "B"}, {0.75, "B"},       {0.7500001, ""},  {0.999, ""}};
  for (const auto& [r, expected] : cases) {
    ScriptedRandom random({}, {r});
    EXPECT_EQ(ToolkitABCohortProvider::DrawRandomCohort(random, def, nullptr), expected)
        << "r = " << r;
    // One draw decides among all the bands; a separate draw per cohort would change the odds.
    EXPECT_EQ(random.draws, 1);
  }
  EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(def),
            (std::vector<std::string>{"Control", "A", "B"}));
}

TEST(ABCohortDraw, TablesThatCannotHoldTheirOddsAreRejected) {
  // Control needs a share too: four bands of 0.25 fill the range exactly and pass, while four of
  // 0.3 add up to 1.2.
  EXPECT_EQ(ABCohortsDef({0.25f, {"A", "B", "C"}}).Validate(), "");
  EXPECT_NE(ABCohortsDef({0.3f, {"A", "B", "C"}}).Validate(), "");
  EXPECT_NE(ABCohortsDef({-0.1f, {}}).Validate(), "");
  toolkit::ABFeaturesDef features;
  // The two entries differ in their default, but the repeated id alone is enough to be refused.
  features.features = {{"X", true, {}}, {"X", false, {}}};
  EXPECT_NE(features.Validate().find("listed twice"), std::string::npos);
}

// Players left without a cohort play the control game, like "Control": the table is worth
// a warning only when that game is played by fewer than half of them.
TEST(ABCohortDraw, AControlGameForFewerThanHalfThePlayersIsWorthAWarning) {
  // The control share is one minus the chance times the number of listed cohorts: six at 0.07
  // leave 0.58. Exactly half, as with five at 0.1, gives no warning.
  const struct {
    ABCohortsDef def;
    double control;
    bool warned;
  } cases[] = {
      {{0.07f, {"A", "B", "C", "D", "E", "F"}}, 0.58, false},  // 51 % draw no cohort
      {{0.1f, {"A", "B", "C", "D", "E"}}, 0.5, false},
      {{0.0f, {}}, 1.0, false},
      {{0.25f, {"A", "B", "C"}}, 0.25, true},  // every player in a cohort
      {{0.16f, {"A", "B", "C", "D", "E"}}, 0.2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.def.cohortPercentageChance);
    EXPECT_NEAR(c.def.ControlShare(), c.control, 1e-6);
    EXPECT_EQ(!c.def.Warning().empty(), c.warned) << c.def.Warning();
  }
  const std::string warning = ABCohortsDef({0.16f, {"A", "B", "C", "D", "E"}}).Warning();
  EXPECT_NE(warning.find("only 20% of the players play the control game"), std::string::npos)
      << warning;
  // The suggested limit is half the players spread over five cohorts: 0.5 / 5 = 0.1.
  EXPECT_NE(warning.find("at most 0.1"), std::string::npos) << warning;
}

}  // namespace
