/*
 * Checks how the core turns a progression into a playable level and then takes a run from warm-up
 * to win, loss or revive. Turn insertion and the bonus rule are static functions, tested on plain
 * lists and indices. The other tests use a RunScene: Warmup or Prepare builds the level for an
 * index, Go starts it once the character is ready, and WinAt or OnLose on the current player ends
 * it. State carried from one preparation to the next, such as the seed, the excluded sections and
 * the revive, is what many of these tests look at.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

#include <algorithm>

#include "engine/core/math.h"
#include "support/run_scene.h"

namespace {

using game::CoreController;
using game::Section;
using game::SectionList;
using game::testing::RunScene;
using game::testing::RunWorld;

// A progression with turns and enough templates for several levels.
struct TrackWorld : RunWorld {
  TrackWorld() {
    Progression().initialSection = MakeSection("initial", 0);
    Progression().finalSection = MakeSection("final", 0);
    Progression().GroundRight = MakeSection("right", 0, 1, false, 6, 90);
    Progression().GroundLeft = MakeSection("left", 0, 1, false, 6, 270);
    Progression().SafeZone = MakeSection("safe", 0);
    // Twelve templates, six of each difficulty. The level's section count of 6 includes the
    // initial and final sections, so four are drawn and enough remain for a following level that
    // excludes them.
    for (int i = 0; i < 12; ++i)
      AddSection("s" + std::to_string(i), 1 + i % 2);
    Progression().levels = {Level(1, 6, {{1, 1}, {2, 1}})};
  }
};

// Names each section after its position, so the expected lists below show directly where the turns
// were inserted.
SectionList Numbered(RunWorld& w, int n) {
  SectionList list;
  for (int i = 0; i < n; ++i)
    list.emplace_back(w.MakeSection(std::to_string(i), 1));
  return list;
}

std::vector<std::string> Names(const SectionList& list) {
  std::vector<std::string> names;
  for (const auto& s : list)
    names.push_back(s->object().name());
  return names;
}

// A turn follows template i when i is a multiple of T and 1 <= i <= n - 3. Each insertion is a
// turn plus the safe zone, and the turns alternate, starting with the right one. With n = 8 and T
// = 2, i is 2 and 4, giving 8 + 2 x 2 = 12 sections; with T = 1, i runs from 1 to 5, giving 18. A
// T of 0 acts like 1, and n = 3 leaves no position at all.
TEST(CoreControllerTurns, TurnsFollowEveryTthTemplateUpToNMinus3) {
  TrackWorld w;
  w.Progression().useTurn = true;
  struct Case {
    int n;
    int every;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {8, 2, {"0", "1", "2", "right", "safe", "3", "4", "left", "safe", "5", "6", "7"}},
      {8,
       1,
       {"0", "1", "right", "safe", "2", "left", "safe", "3", "right", "safe", "4", "left", "safe",
        "5", "right", "safe", "6", "7"}},
      {8,
       0,
       {"0", "1", "right", "safe", "2", "left", "safe", "3", "right", "safe", "4", "left", "safe",
        "5", "right", "safe", "6", "7"}},
      {3, 1, {"0", "1", "2"}},
  };
  for (const Case& c : cases) {
    w.Progression().turnEachSection = c.every;
    EXPECT_EQ(Names(CoreController::InsertTurns(Numbered(w, c.n), w.Progression())), c.expected)
        << "n " << c.n << " T " << c.every;
  }
  // With turns switched off the eight templates come back with nothing inserted.
  w.Progression().useTurn = false;
  EXPECT_EQ(CoreController::InsertTurns(Numbered(w, 8), w.Progression()).size(), 8u);
}

TEST(CoreControllerBonus, BonusLevelsFollowStartAndPeriodOnlyUnderTheFeature) {
  RunWorld w;
  struct Case {
    int start;
    int every;
    std::vector<std::int64_t> bonus;
  };
  // The start counts levels from 1 while the index counts from 0: a start of 3 is index 2, and a
  // period of 3 then gives 5, 8 and 11. A period of 0 leaves only the first bonus level, with no
  // division by zero.
  const Case cases[] = {{3, 3, {2, 5, 8, 11}}, {3, 0, {2}}, {1, 2, {0, 2, 4, 6, 8, 10}}};
  for (const Case& c : cases) {
    w.Progression().bonusLevelStart = c.start;
    w.Progression().bonusEveryXLevels = c.every;
    w.features.on = {"Bonus_Level"};
    std::vector<std::int64_t> found;
    for (std::int64_t i = 0; i < 12; ++i) {
      if (CoreController::IsBonusLevel(i, w.Progression(), &w.features))
        found.push_back(i);
    }
    EXPECT_EQ(found, c.bonus) << c.start << "/" << c.every;
    w.features.on.clear();
    // Index start - 1 is the first bonus level of each case, so a false result here comes from the
    // missing feature alone.
    EXPECT_FALSE(CoreController::IsBonusLevel(c.start - 1, w.Progression(), &w.features));
  }
}

TEST(CoreControllerWarmup, ReplayingAnIndexReusesItsSeedAndMovingOnDrawsAFreshOne) {
  TrackWorld w;
  RunScene scene(w);
  scene.Prepare(0);
  const auto first = scene.PrefabNames();
  const std::int32_t seed = scene.core->currentSeed();
  scene.core->Go();
  scene.core->CurrentPlayer()->OnLose();
  // Same index after a loss: the seed is kept, and with it the same templates in the same order.
  scene.Prepare(0);
  EXPECT_EQ(scene.core->currentSeed(), seed);
  EXPECT_EQ(scene.PrefabNames(), first);

  scene.Prepare(1);  // after a win
  EXPECT_NE(scene.core->currentSeed(), seed);

  // With the replay setting off, even the same index gets a new seed, so losing no longer brings
  // back the same level.
  w.Progression().replaySameLevelsAfterGameOver = false;
  const std::int32_t level1 = scene.core->currentSeed();
  scene.Prepare(1);
  EXPECT_NE(scene.core->currentSeed(), level1);
}

TEST(CoreControllerWarmup, ThePreviousLevelStaysExcludedForEveryPreparationOfTheNext) {
  // The fixture's pool is small: with some seeds a difficulty runs out and is refilled
  // from the full list, which the exclusions do not filter (as the generator's rules
  // say). A fixed clock seed keeps this test on draws that never run out.
  engine::SetClockSeedOverride(2);
  // Resets the override in a destructor because a failed ASSERT returns from the test early, and a
  // seed left in place would carry over into later tests.
  struct RestoreClockSeed {
    ~RestoreClockSeed() { engine::SetClockSeedOverride(std::nullopt); }
  } restore;
  TrackWorld w;
  w.Progression().removePreviousSectionsForNextGame = true;
  RunScene scene(w);
  scene.Prepare(0);
  EXPECT_FALSE(scene.core->previousSectionsToRemove().has_value());
  // Kept as a copy: the core's own list is replaced by the next preparation, and level 0 is needed
  // for comparison in every attempt.
  const SectionList level0 = scene.core->CurrentLevelPrefabs();
  auto drawnOverlap = [&] {
    int overlap = 0;
    const SectionList& now = scene.core->CurrentLevelPrefabs();
    // Skips the first and last entries, the initial and final sections that both levels share.
    // Writing i + 1 < size, instead of i < size - 1, keeps the unsigned arithmetic from wrapping
    // on an empty list.
    for (std::size_t i = 1; i + 1 < now.size(); ++i) {
      overlap += static_cast<int>(std::count(level0.begin(), level0.end(), now[i]));
    }
    return overlap;
  };
  for (int attempt = 0; attempt < 3; ++attempt) {
    scene.Prepare(1);
    ASSERT_TRUE(scene.core->previousSectionsToRemove().has_value());
    // Repeating level 1 must not replace the exclusions with level 1's own sections; they stay
    // those of level 0 for all three attempts.
    EXPECT_EQ(*scene.core->previousSectionsToRemove(), level0);
    EXPECT_EQ(drawnOverlap(), 0) << "attempt " << attempt;
  }
}

TEST(CoreControllerWarmup, SectionsChainEndToStartAndTheCharacterWaitsAtTheOrigin) {
  TrackWorld w;
  w.Progression().useTurn = true;
  w.Progression().turnEachSection = 1;
  RunScene scene(w);
  // Calls Warmup directly and waits separately, because the test needs the number of frames the
  // wait took.
  scene.core->Warmup(0);
  const int frames = scene.RunUntilReady();
  const auto& sections = scene.core->CurrentSections();
  ASSERT_EQ(sections.size(), scene.core->CurrentLevelPrefabs().size());
  EXPECT_EQ(frames, static_cast<int>(sections.size()) + 2);  // one per frame, two more
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const engine::Transform* exit = sections[i - 1]->endLevel.Get();
    // Each section must start where the previous one's endLevel sits and face the same way. The
    // small tolerances absorb the float rounding that builds up as rotated sections are chained.
    const glm::vec3 gap = sections[i]->transform().position() - exit->position();
    EXPECT_LT(glm::length(gap), 1e-4f) << "section " << i;
    EXPECT_LT(engine::math::Angle(sections[i]->transform().rotation(), exit->rotation()), 0.01f);
  }
  EXPECT_EQ(scene.core->CurrentPlayer()->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(scene.core->CurrentState(), &scene.core->GS_WARMUP);
}

TEST(CoreControllerWarmup, ADebugLevelIsPlayedOnceBetweenTheEnds) {
  TrackWorld w;
  RunScene scene(w);
  Section* only = w.MakeSection("only", 9);
  scene.core->debugForcedLevel = {only};
  scene.Prepare(0);
  EXPECT_EQ(scene.PrefabNames(), (std::vector<std::string>{"initial", "only", "final"}));
  // The forced list was used up by the first preparation, so this one falls back to the level
  // entry and its 6 sections.
  scene.Prepare(0);
  EXPECT_EQ(scene.PrefabNames().size(), 6u);
}

TEST(CoreControllerRun, GoWaitsForTheCharacterAndOneReviveIsGrantedPerAttempt) {
  TrackWorld w;
  RunScene scene(w);
  int started = 0, over = 0, revived = 0;
  scene.core->onGameStarted.Add([&] { ++started; });
  scene.core->onGameOver.Add([&] { ++over; });
  scene.core->onRevive.Add([&] { ++revived; });
  scene.core->Warmup(0);
  EXPECT_EQ(scene.core->GetCurrentInputsListener(), nullptr);  // no steering in warm-up
  // A call to Go before the character is ready is dropped, not remembered: nothing starts later
  // until Go is called again.
  scene.core->Go();                                            // not ready yet
  EXPECT_EQ(started, 0);
  scene.RunUntilReady();
  scene.core->Go();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(scene.core->CurrentState(), &scene.core->GS_STARTED);
  scene.core->Go();  // started already: no second start
  EXPECT_EQ(started, 1);
  EXPECT_EQ(scene.core->GetCurrentInputsListener(),
            scene.core->CurrentPlayer()->movePlayer->swerveInput.Get());
  scene.core->Revive();  // not over yet: refused
  EXPECT_EQ(revived, 0);

  scene.core->CurrentPlayer()->OnLose();
  EXPECT_EQ(over, 1);
  EXPECT_TRUE(scene.core->CanRevive());
  // Reviving uses up the attempt's only revive, returns the core to the started state and clears
  // the player's death, so the same run can be lost again.
  scene.core->Revive();
  EXPECT_EQ(revived, 1);
  EXPECT_FALSE(scene.core->CanRevive());
  EXPECT_EQ(scene.core->CurrentState(), &scene.core->GS_STARTED);
  EXPECT_FALSE(scene.core->CurrentPlayer()->isDie());

  scene.core->CurrentPlayer()->OnLose();
  scene.core->Revive();
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(scene.core->CurrentState(), &scene.core->GS_GAME_OVER);
  // One refusal comes from the call made during the run, the other from the call after the revive
  // had been spent. Both leave the state as it was.
  EXPECT_EQ(w.capture.CountContaining(engine::LogLevel::Warning, "Revive refused"), 2);

  // Preparing a level grants the revive again, even for the same index.
  scene.Prepare(0);
  EXPECT_TRUE(scene.core->CanRevive());
}

TEST(CoreControllerRun, AWinMultipliesTheScoreAndItsCoinsAreAnnouncedFromTheRunner) {
  TrackWorld w;
  RunScene scene(w);
  scene.Prepare(0);
  scene.core->Go();
  EXPECT_EQ(scene.score->Score(), 20);  // the starting wealth
  // The raised value replaces the score instead of adding to it: the win gives 35 x 3 = 105, not
  // (20 + 35) x 3 = 165.
  scene.core->CurrentPlayer()->richManagePlayer->onUpdateScore.Raise(35);
  int won = 0, banked = 0;  // announced, that is: banking is the application's
  scene.core->onGameWon.Add([&] { ++won; });
  scene.core->currenciesController.onWinCurrencies.Add([&](int count, engine::Transform* from) {
    banked += count;
    EXPECT_NE(from, nullptr);
  });
  scene.core->CurrentPlayer()->WinAt(3, true);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(scene.score->Score(), 105);
  EXPECT_TRUE(scene.cam->bestWin());
  // The win alone announces no coins; the handler was already listening at WinAt, and its total of
  // 105 comes entirely from this call.
  scene.core->AnnounceCurrenciesWon(static_cast<int>(scene.score->Score()));
  EXPECT_EQ(banked, 105);
  EXPECT_EQ(scene.core->currenciesController.CurrenciesWon, 105);
  // The next preparation resets both the coins won in the run and the score, which returns to the
  // starting 20.
  scene.Prepare(1);
  EXPECT_EQ(scene.core->currenciesController.CurrenciesWon, 0);
  EXPECT_EQ(scene.score->Score(), 20);
}

TEST(CoreControllerRun, AWonLevelAddsItsOwnCoinsBeforeTheMultiplierAndMoreOnLaterLevels) {
  struct Case {
    std::int64_t level;
    std::int64_t score;
  };
  // 35 of wealth, 10 coins and 4 more per level index, x3.
  for (const Case c : {Case{0, (35 + 10) * 3}, Case{5, (35 + 30) * 3}}) {
    TrackWorld w;
    w.Core().currencies.levelBaseCoins = 10;
    w.Core().currencies.levelCoinsPerLevel = 4;
    RunScene scene(w);
    scene.Prepare(c.level);
    scene.core->Go();
    scene.core->CurrentPlayer()->richManagePlayer->onUpdateScore.Raise(35);
    scene.core->CurrentPlayer()->WinAt(3, false);
    EXPECT_EQ(scene.score->Score(), c.score) << c.level;
  }
  // Authored below zero, a level pays nothing of its own rather than taking coins.
  game::CoreCurrenciesDef negative;
  negative.levelBaseCoins = -50;
  negative.levelCoinsPerLevel = 2;
  // -50 + 2 x 3 = -44 is clamped to 0, while -50 + 2 x 40 = 30 is paid as it is. The clamp applies
  // to the sum, not to the negative base.
  EXPECT_EQ(negative.LevelCoins(3), 0);
  EXPECT_EQ(negative.LevelCoins(40), 30);
}

}  // namespace
