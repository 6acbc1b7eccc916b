/*
 * Checks the lookups on the tuning data: which level entry answers an index, which wealth tier
 * applies, what validation reports, and how a component finds its CoreDef. The cases edit the
 * definitions held by a RunWorld and query them directly, so no run is played. Missing data shows
 * up in two ways, as an out_of_range exception from a lookup and as text from Validate.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/shell/core_behaviour.h"
#include "game/shell/core_def.h"
#include "support/run_world.h"

namespace {

using game::LevelDef;
using game::testing::RunWorld;

struct LookupCase {
  std::int64_t index;
  int expectedEntry;
};

// An entry's first argument is how many indices it covers: the first takes 0 and 1, the second 2
// to 4, and everything from 5 on stays with the second.
TEST(CoreDefGetLevel, EntriesCoverTheirIndicesAndTheLastOneEveryLaterIndex) {
  RunWorld w;
  w.Progression().levels = {RunWorld::Level(2, 5, {}), RunWorld::Level(3, 7, {})};
  const LookupCase cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {1000, 1}};
  for (const LookupCase& c : cases) {
    // Compares addresses, so the lookup must return a reference to the stored entry; a copy with
    // equal values would fail.
    EXPECT_EQ(&w.Core().GetLevel(c.index, nullptr), &w.Progression().levels[c.expectedEntry])
        << "index " << c.index;
  }
}

TEST(CoreDefGetLevel, AZeroCountLastEntryStillAnswersPastTheEnd) {
  RunWorld w;
  w.Progression().levels = {RunWorld::Level(2, 5, {}), RunWorld::Level(0, 9, {})};
  EXPECT_EQ(w.Core().GetLevel(1, nullptr).sectionCount, 5);
  // The last entry covers no index of its own, yet index 2, the first one past the earlier entry,
  // already gets it.
  EXPECT_EQ(w.Core().GetLevel(2, nullptr).sectionCount, 9);
  EXPECT_EQ(w.Core().GetLevel(50, nullptr).sectionCount, 9);
}

TEST(CoreDefGetLevel, FeaturesChooseTheListDifferentPathFirst) {
  RunWorld w;
  // Each list has its own section count, which is enough to tell which list answered.
  w.Progression().levels = {RunWorld::Level(1, 5, {})};
  w.Progression().levelsShorter = {RunWorld::Level(1, 3, {})};
  w.Progression().levelsDiffPath = {RunWorld::Level(1, 8, {})};
  struct Case {
    std::set<std::string> on;
    int sectionCount;
  };
  const Case cases[] = {{{}, 5},
                        {{"Shorter_Levels"}, 3},
                        {{"Different_Path"}, 8},
                        {{"Shorter_Levels", "Different_Path"}, 8}};
  for (const Case& c : cases) {
    w.features.on = c.on;
    EXPECT_EQ(w.Core().GetLevel(0, &w.features).sectionCount, c.sectionCount);
  }
}

TEST(CoreDefGetLevel, AnEmptyFeatureListFallsBackToLevelsAndNoLevelsAtAllThrows) {
  RunWorld w;
  w.Progression().levels = {RunWorld::Level(1, 5, {})};
  w.features.on = {"Shorter_Levels"};
  // The feature is on but its list is empty, so the ordinary levels answer; once those are cleared
  // too, nothing is left to return and the lookup throws.
  EXPECT_EQ(w.Core().GetLevel(0, &w.features).sectionCount, 5);
  w.Progression().levels.clear();
  EXPECT_THROW((void)w.Core().GetLevel(0, &w.features), std::out_of_range);
}

TEST(CoreDefTiers, TheGreatestThresholdNotAboveTheWealthWins) {
  RunWorld w;
  game::CoreDef& core = w.Core();
  core.textByRich.Clear();
  // Added out of order on purpose: the lookup goes by key and not by insertion order. Wealth 59
  // stays with key 20, and -5, below every key, gets the key 0 tier.
  core.textByRich.Add(20, {"POOR", "", {}});
  core.textByRich.Add(0, {"BROKE", "", {}});
  core.textByRich.Add(60, {"MILLIONAIRE", "", {}});
  const std::pair<int, const char*> cases[] = {
      {19, "BROKE"},         {20, "POOR"},  {59, "POOR"}, {60, "MILLIONAIRE"},
      {1000, "MILLIONAIRE"}, {-5, "BROKE"}, {0, "BROKE"}};
  for (const auto& [wealth, tier] : cases)
    EXPECT_EQ(core.GetTextRich(wealth).text, tier) << "wealth " << wealth;
}

TEST(CoreDefTiers, WithoutAKeyZeroTierTheLookupThrowsAndValidationSaysWhy) {
  RunWorld w;
  w.Core().textByRich.Clear();
  w.Core().textByRich.Add(10, {"POOR", "", {}});
  // Wealth 50 is above key 10, yet the lookup still throws: the key 0 tier is required even when
  // another tier would match.
  EXPECT_THROW((void)w.Core().GetTextRich(50), std::out_of_range);
  EXPECT_NE(w.Core().Validate().find("key 0"), std::string::npos);
}

TEST(CoreDefTiers, DoorTestUsesTheFirstTierOfThatText) {
  RunWorld w;
  game::CoreDef& core = w.Core();
  // Two tiers share the text, and the lower key decides: 49 fails, and 60 passes without reaching
  // 70.
  core.textByRich.Add(50, {"RICH", "", {}});
  core.textByRich.Add(70, {"RICH", "", {}});
  EXPECT_FALSE(core.HaveMinLevelRich("RICH", 49));
  EXPECT_TRUE(core.HaveMinLevelRich("RICH", 50));
  EXPECT_TRUE(core.HaveMinLevelRich("RICH", 60));
  EXPECT_FALSE(core.HaveMinLevelRich("rich", 60));  // ordinal comparison
  // A text that no tier carries is refused at every wealth, however high.
  for (int wealth : {-1, 0, 80, 1000000})
    EXPECT_FALSE(core.HaveMinLevelRich("MILLIONAIRE", wealth));
}

TEST(ProgressionDef, FreshDefaultsAndValidation) {
  const game::ProgressionDef fresh;
  EXPECT_TRUE(fresh.replaySameLevelsAfterGameOver);
  EXPECT_EQ(fresh.turnEachSection, 1);
  EXPECT_EQ(fresh.bonusLevelStart, 3);
  EXPECT_EQ(fresh.bonusEveryXLevels, 3);
  EXPECT_TRUE(fresh.levels.empty() && fresh.levelsShorter.empty() && fresh.levelsDiffPath.empty());
  EXPECT_EQ(fresh.sectionDirs, std::vector<std::string>{"Assets/Prefabs/Sections"});
  EXPECT_NE(fresh.Validate().find("levels"), std::string::npos);

  RunWorld w;
  w.Progression().levels = {RunWorld::Level(1, 5, {})};
  w.AddSection("a", 1);
  EXPECT_EQ(w.Progression().Validate(), "");
  // Turns make their sections mandatory: a progression that validated a moment ago now has
  // GroundLeft reported as missing.
  w.Progression().useTurn = true;
  EXPECT_NE(w.Progression().Validate().find("GroundLeft"), std::string::npos);
}

// Reads its tuning the way every run component does.
class TuningReader final : public game::CoreBehaviour {
 public:
  // Makes the inherited lookup callable from the test, which can then compare the result with the
  // world's definition.
  const game::CoreDef* Read() const { return GetCoreDef(); }
};

TEST(CoreBehaviour, FindsTheNearestProviderAndWarnsOutsideAny) {
  RunWorld w;
  engine::SceneObject* run = w.engine.CreateObject("run");
  run->AddComponent<game::CoreDefProvider>()->coreDef = w.core.Ref();
  // Placed two levels below the provider, with a plain group in between, so the search has to
  // climb past a parent that has none.
  auto* inside = w.engine.CreateObject("section", w.engine.CreateObject("group", run))
                     ->AddComponent<TuningReader>();
  EXPECT_EQ(inside->Read(), w.core.value);
  auto* outside = w.engine.CreateObject("stray")->AddComponent<TuningReader>();
  EXPECT_EQ(outside->Read(), nullptr);
  // Read twice because a failed lookup warns each time it is made, hence the count of 2.
  EXPECT_EQ(outside->Read(), nullptr);
  EXPECT_EQ(w.capture.Count(engine::LogLevel::Warning,
                            "CoreBehaviour should be a child of its CoreDefProvider"),
            2);
}

}  // namespace
