/*
 * Checks how LevelGenerator turns a level definition into an ordered list of sections: the two
 * ends, the weighted draws by difficulty, forced lists, the fork budget, exclusions and feature
 * switches. Each test fills a GeneratorFixture's world with templates and a definition, then
 * generates with a fixed seed and compares names, counts or log messages. Templates, definitions
 * and features have to be set before the call, which reads them from the world. Where the outcome
 * must be exact, the pool leaves one possible template; otherwise the checks hold a rule over
 * several seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/level_generator.h"
#include "support/run_world.h"

namespace {

using game::LevelGenerator;
using game::Section;
using game::SectionList;
using game::testing::RunWorld;
using toolkit::SeededRandom;

// A run world plus the calls the tests share. By default it has an initial and a final section,
// which take up two units of the section count; passing false leaves both out, so each unit is
// drawn.
struct GeneratorFixture {
  explicit GeneratorFixture(bool withEnds = true) {
    if (withEnds) {
      initial = w.MakeSection("initial", 0);
      final = w.MakeSection("final", 0);
      w.Progression().initialSection = initial;
      w.Progression().finalSection = final;
    }
  }
  SectionList Generate(std::int64_t levelIdx, std::int32_t seed,
                       const SectionList* avoid = nullptr) {
    // A new random source is made for each call, so the same seed replays the same draws. Tests
    // that inspect the source's state call GenerateLevel themselves.
    SeededRandom random(seed);
    return LevelGenerator::GenerateLevel(w.Core(), levelIdx, random, nullptr, avoid, false,
                                         Context());
  }
  // Passes pointers into the world, so a feature switched on between two calls counts for the next
  // one.
  LevelGenerator::Context Context() { return {&w.features, &w.engine.log()}; }
  static std::vector<std::string> Names(const SectionList& list) {
    std::vector<std::string> names;
    for (const auto& s : list)
      names.push_back(s ? s->object().name() : "<none>");
    return names;
  }

  RunWorld w;
  Section* initial = nullptr;
  Section* final = nullptr;
};

TEST(LevelGenerator, SectionCountIncludesTheEndsAndMultiUnitTemplatesShortenTheLevel) {
  GeneratorFixture f;
  f.w.AddSection("a", 1);
  f.w.AddSection("b", 1);
  f.w.AddSection("c", 1);
  f.w.AddSection("d", 1);
  // The count of 6 includes both ends, which leaves units 1 to 4 for four draws. The braces pair a
  // difficulty with its weight.
  f.w.Progression().levels = {RunWorld::Level(1, 6, {{1, 1}})};
  const SectionList level = f.Generate(0, 11);
  ASSERT_EQ(level.size(), 6u);
  EXPECT_EQ(level.front().Get(), f.initial);
  EXPECT_EQ(level.back().Get(), f.final);

  // Only the long template can be drawn first (unit 1): the next draw is at unit 4.
  GeneratorFixture g;
  g.w.AddSection("long", 2, 3);
  g.w.AddSection("short", 1);
  g.w.Progression().levels = {RunWorld::Level(1, 6, {{2, 1}})};
  // Unit 1 is odd and draws from the alternate pool, unit 4 is even and draws from the main one.
  // Both name difficulty 2, so "short" is never a candidate. Three units each take the level from
  // 1 to 4 to 7, past the last free unit, and the final section follows.
  g.w.Progression().levels[0].randomDiffPoolAlt = {{2, 1}};
  const SectionList shorter = g.Generate(0, 5);
  EXPECT_EQ(GeneratorFixture::Names(shorter),
            (std::vector<std::string>{"initial", "long", "long", "final"}));
}

TEST(LevelGenerator, WithoutEndsUnitsStartAtZeroAndEndAtSectionCount) {
  GeneratorFixture f(false);
  f.w.AddSection("a", 1);
  f.w.Progression().levels = {RunWorld::Level(1, 3, {{1, 1}})};
  EXPECT_EQ(f.Generate(0, 1).size(), 3u);
}

// The definition asks for 10 sections, but a forced list sets the length itself: three sections
// plus the two ends. Comparing the random state before and after proves that nothing was drawn, so
// forced levels do not shift later draws.
TEST(LevelGenerator, ForcedSectionsAreTakenAsTheyAreWithoutAnyDraw) {
  GeneratorFixture f;
  Section* x = f.w.AddSection("x", 1);
  Section* y = f.w.AddSection("y", 2);
  game::LevelDef level = RunWorld::Level(1, 10, {{1, 1}});
  level.forcedSections = {y, x, y};
  f.w.Progression().levels = {level};
  SeededRandom random(3);
  const auto before = random.state();
  const SectionList list =
      LevelGenerator::GenerateLevel(f.w.Core(), 0, random, nullptr, nullptr, false, f.Context());
  EXPECT_EQ(GeneratorFixture::Names(list),
            (std::vector<std::string>{"initial", "y", "x", "y", "final"}));
  EXPECT_EQ(random.state(), before);

  // The caller's forced list (a debug level, a bonus level) wins over the definition.
  const SectionList debug{x};
  const SectionList forced =
      LevelGenerator::GenerateLevel(f.w.Core(), 0, random, &debug, nullptr, false, f.Context());
  EXPECT_EQ(GeneratorFixture::Names(forced), (std::vector<std::string>{"initial", "x", "final"}));
  EXPECT_EQ(random.state(), before);
}

TEST(LevelGenerator, TheAlternatePoolServesOddUnitIndices) {
  GeneratorFixture f;
  f.w.AddSection("even", 1);
  f.w.AddSection("odd", 2);
  game::LevelDef level = RunWorld::Level(1, 7, {{1, 1}});
  level.randomDiffPoolAlt = {{2, 1}};
  f.w.Progression().levels = {level};
  // A count of 7 leaves units 1 to 5. Units 1, 3 and 5 take the alternate pool and units 2 and 4
  // the main one.
  EXPECT_EQ(GeneratorFixture::Names(f.Generate(0, 9)),
            (std::vector<std::string>{"initial", "odd", "even", "odd", "even", "odd", "final"}));
}

TEST(LevelGenerator, TheDifferentPathBudgetRemovesForkedDifficultiesOnceSpent) {
  GeneratorFixture f;
  f.w.AddSection("fork", 5, 1, true);
  f.w.AddSection("plain", 1);
  game::LevelDef level = RunWorld::Level(1, 12, {{5, 1000}, {1, 1}});
  // One forked section is allowed among the ten draws. Without the budget, the weight of 1000
  // against 1 would make nearly every draw a fork; once it is spent, difficulty 5 leaves the pool
  // and "plain" fills the rest.
  level.maxSectionYPerLevel = 1;
  f.w.Progression().levels = {level};
  for (std::int32_t seed : {1, 2, 3, 4}) {
    const auto names = GeneratorFixture::Names(f.Generate(0, seed));
    EXPECT_EQ(std::count(names.begin(), names.end(), "fork"), 1) << "seed " << seed;
    EXPECT_EQ(names[1], "fork");  // weight 1000 of 1001: drawn first while allowed
  }
  f.w.Progression().levels[0].maxSectionYPerLevel = 0;
  const auto none = GeneratorFixture::Names(f.Generate(0, 1));
  EXPECT_EQ(std::count(none.begin(), none.end(), "fork"), 0);
}

TEST(LevelGenerator, ExhaustedDifficultiesRefillAndMissingOnesWarnWithTheLevel) {
  GeneratorFixture f;
  f.w.AddSection("a", 1);
  f.w.AddSection("b", 1);
  f.w.Progression().levels = {RunWorld::Level(1, 6, {{1, 1}})};
  const auto names = GeneratorFixture::Names(f.Generate(0, 4));
  // Four draws from two templates: no repeat before the difficulty runs dry.
  EXPECT_NE(names[1], names[2]);
  EXPECT_NE(names[3], names[4]);
  // The third draw finds the difficulty empty and refills it. The fourth uses the last template,
  // but no draw follows, so the message appears once. Names 2 and 3 may be equal, as the refill
  // falls between them.
  EXPECT_EQ(f.w.capture.Count(engine::LogLevel::Info, "No more section with diff 1"), 1);

  f.w.Progression().levels = {RunWorld::Level(1, 3, {{7, 1}})};
  // The warning names the level index passed in, 42, though the list holds a single definition.
  // The slot is still filled from another difficulty and never left empty.
  const SectionList level = f.Generate(42, 4);
  EXPECT_EQ(level.size(), 3u);
  EXPECT_TRUE(level[1]);
  EXPECT_EQ(f.w.capture.Count(engine::LogLevel::Warning,
                              "No section with difficulty 7 found, referenced in level 42. Will "
                              "use random other difficulty"),
            1);
}

TEST(LevelGenerator, ExclusionsAndV16SectionsStayOutOfTheDraw) {
  GeneratorFixture f;
  Section* a = f.w.AddSection("a", 1);
  f.w.AddSection("b", 1);
  f.w.AddSection("c", 1)->V_1_6 = true;
  f.w.Progression().levels = {RunWorld::Level(1, 3, {{1, 1}})};
  const SectionList avoid{a};
  // "a" is excluded and "c" needs its feature, which leaves "b" as the one candidate for the
  // single draw, whatever the seed.
  for (std::int32_t seed = 0; seed < 20; ++seed)
    EXPECT_EQ(f.Generate(0, seed, &avoid)[1]->object().name(), "b");
  f.w.features.on = {"V_1_6_Section"};
  bool sawC = false;
  for (std::int32_t seed = 0; seed < 40; ++seed)
    sawC = sawC || f.Generate(0, seed, &avoid)[1]->object().name() == "c";
  EXPECT_TRUE(sawC);
}

TEST(LevelGenerator, TheSameSeedAndExclusionsGiveTheSameLevel) {
  GeneratorFixture f;
  for (int i = 0; i < 8; ++i)
    f.w.AddSection("s" + std::to_string(i), 1 + i % 3);
  f.w.Progression().levels = {RunWorld::Level(1, 14, {{1, 2}, {2, 3}, {3, 1}})};
  // Both calls share one world, so equal lists also show that the first call leaves no used-up
  // templates behind for the second.
  EXPECT_EQ(GeneratorFixture::Names(f.Generate(3, 77)), GeneratorFixture::Names(f.Generate(3, 77)));
  EXPECT_NE(GeneratorFixture::Names(f.Generate(3, 77)), GeneratorFixture::Names(f.Generate(3, 78)));
}

TEST(LevelGenerator, FinalMomentumSwapsTheFinalSection) {
  GeneratorFixture f;
  f.w.AddSection("a", 1);
  Section* momentum = f.w.MakeSection("momentum", 0);
  // The fixture's usual final section is still set, so the result shows that the feature prefers
  // this one.
  f.w.Progression().finalSectionABTest = momentum;
  f.w.Progression().levels = {RunWorld::Level(1, 4, {{1, 1}})};
  f.w.features.on = {"Final_Momentum"};
  EXPECT_EQ(f.Generate(0, 1).back().Get(), momentum);
}

TEST(LevelGenerator, AZeroUnitTemplateCountsAsOneSoTheLevelEnds) {
  GeneratorFixture f;
  f.w.AddSection("broken", 1, 0);
  f.w.Progression().levels = {RunWorld::Level(1, 5, {{1, 1}})};
  // Without the minimum of one unit, the position would never advance and the loop would not end.
  // Counted as 1, the template fills the three units between the ends: 3 + 2 = 5.
  EXPECT_EQ(f.Generate(0, 1).size(), 5u);
  EXPECT_GE(f.w.capture.CountContaining(engine::LogLevel::Warning, "counting it as 1"), 1);
}

}  // namespace
