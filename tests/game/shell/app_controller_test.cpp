/*
 * Plays whole runs through the app object in a simulated scene and checks what ends up in the
 * player's progress, coins and saved record. A test builds an AppFixture, calls Start to get the
 * first level ready, then typically calls Go, ends the run on the current player, and uses Quit
 * followed by RunUntilReady to have the next level prepared. Results are read from the app's
 * getters, the saved data, the files on disk, and lambdas that count or log events. Those lambdas
 * are added after Start, so nothing raised during startup is counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/save/saved_data_tu.h"
#include "services/ab_features_controller.h"
#include "support/run_scene.h"

namespace {

using game::SavedDataTUType;
using game::testing::RunScene;
using game::testing::RunWorld;

struct AppWorld : RunWorld {
  AppWorld() {
    Progression().initialSection = MakeSection("initial", 0);
    for (int i = 0; i < 4; ++i)
      AddSection("s" + std::to_string(i), 1);
    // The single entry covers index 0 and, being the last one, every later index as well, so tests
    // can win, skip ahead or ask for level 7 without more entries.
    Progression().levels = {Level(1, 4, {{1, 1}})};
  }
};

struct AppFixture {
  AppFixture() : scene(w, true) {}
  // The first frame's quit prepares the saved player level.
  void Start() {
    w.engine.RunFrame();
    scene.RunUntilReady();
  }
  // Reads the inventory in the saved data directly, so a test can check what was stored without
  // going through the app's own getter.
  std::int64_t Count(const SavedDataTUType& type) {
    return scene.saved->SavedData().inventory.GetCount(type);
  }
  // Must stay above scene: members are constructed in declaration order and scene is built from w.
  // On destruction scene goes first, while w still exists.
  AppWorld w;
  RunScene scene;
};

TEST(AppController, AWinAdvancesTheLevelAndALossReplaysIt) {
  AppFixture f;
  f.Start();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 0);
  int cleared = 0, best = 0;
  f.scene.app->onLevelCleared.Add([&] { ++cleared; });
  f.scene.app->onBestScoreChanged.Add([&] { ++best; });

  f.scene.app->Go();
  f.scene.core->CurrentPlayer()->WinAt(2, false);  // score 20 x 2
  EXPECT_EQ(f.scene.app->GetPlayerLevel(), 1);
  EXPECT_EQ(f.scene.app->GetBestScore(), 40);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(best, 1);

  // The player level is already 1 at the win; Quit and the wait then get the core to prepare that
  // index.
  f.scene.app->Quit();
  f.scene.RunUntilReady();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 1);
  f.scene.app->Go();
  f.scene.core->CurrentPlayer()->richManagePlayer->onUpdateScore.Raise(40);  // equal: kept
  f.scene.core->CurrentPlayer()->OnLose();
  EXPECT_EQ(f.scene.app->GetPlayerLevel(), 1);
  EXPECT_EQ(best, 1);

  f.scene.app->Quit();
  f.scene.RunUntilReady();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 1);
  f.scene.app->Go();
  // A loss can still raise the best score: 55 beats the stored 40, so the event fires a second
  // time while the level stays at 1.
  f.scene.core->CurrentPlayer()->richManagePlayer->onUpdateScore.Raise(55);
  f.scene.core->CurrentPlayer()->OnLose();
  EXPECT_EQ(f.scene.app->GetBestScore(), 55);
  EXPECT_EQ(best, 2);
  EXPECT_EQ(f.scene.app->GetPlayerLevel(), 1);
}

TEST(AppController, WinningZeroCoinsStillSavesAndAnnounces) {
  AppFixture f;
  f.Start();
  int saves = 0, changes = 0;
  f.scene.saved->onStoredPlayerDataUpdated.Add([&] { ++saves; });
  f.scene.app->onCurrenciesChanged.Add([&] { ++changes; });
  // A zero amount takes no early exit: it saves and announces once, exactly like the 120 that
  // follows.
  f.scene.app->WinCurrencies(0);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(changes, 1);
  f.scene.app->WinCurrencies(120);
  EXPECT_EQ(f.scene.app->GetCurrencies(), 120);
  EXPECT_EQ(saves, 2);
}

// The victory screen banks a run's coins in one call: saved and announced to the counter
// first, then announced from the runner for the flying coins. The run's announcement
// alone banks nothing.
TEST(AppController, BankingRunCoinsSavesThemThenLetsTheRunAnnounceThem) {
  AppFixture f;
  f.Start();
  f.scene.app->Go();
  f.scene.core->CurrentPlayer()->WinAt(3, false);  // score 20 x 3
  // Logging starts after the win because winning already saves, and that save would otherwise be
  // the first entry in the order.
  std::vector<std::string> order;
  f.scene.saved->onStoredPlayerDataUpdated.Add([&] { order.push_back("save"); });
  f.scene.app->onCurrenciesChanged.Add(
      [&] { order.push_back("changed " + std::to_string(f.scene.app->GetCurrencies())); });
  f.scene.core->currenciesController.onWinCurrencies.Add([&](int count, engine::Transform* from) {
    // The balance is read inside the handler, so "flown 60 at 60" shows the coins were already in
    // the inventory when the run announced them.
    order.push_back("flown " + std::to_string(count) + " at " +
                    std::to_string(f.scene.app->GetCurrencies()));
    EXPECT_NE(from, nullptr);
  });

  f.scene.app->BankRunScore();
  EXPECT_EQ(order, (std::vector<std::string>{"save", "changed 60", "flown 60 at 60"}));
  // The win's own 60 has been settled by the first collect, so this amount is added whole: 60 +
  // 240 = 300.
  f.scene.app->BankRunCoins(240);  // a multiplied collect banks what it is given
  EXPECT_EQ(f.scene.app->GetCurrencies(), 300);
  EXPECT_EQ(f.scene.core->currenciesController.CurrenciesWon, 300);

  order.clear();
  f.scene.core->AnnounceCurrenciesWon(30);
  EXPECT_EQ(order, std::vector<std::string>{"flown 30 at 300"});
  EXPECT_EQ(f.scene.app->GetCurrencies(), 300);
}

// A game closed on the victory screen keeps the level's coins: they are saved with the
// win, and the collect that follows adds only what it multiplies on top of them.
TEST(AppController, AWinSavesItsPlainCoinsAndACollectAddsOnlyTheExtra) {
  const struct {
    const char* collect;
    int multiplied;  // 0: the plain collect
    std::int64_t total;
  } cases[] = {{"plain", 0, 60}, {"multiplied x4", 240, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.collect);
    AppFixture f;
    f.Start();
    f.scene.app->Go();
    int saves = 0;
    f.scene.saved->onStoredPlayerDataUpdated.Add([&] { ++saves; });
    f.scene.core->CurrentPlayer()->WinAt(3, false);  // score 20 x 3
    EXPECT_EQ(f.Count(SavedDataTUType::CURRENCY()), 60);
    // At least one save is required, not exactly one, so the win is free to save more than once.
    EXPECT_GE(saves, 1);
    std::vector<int> flown;
    f.scene.core->currenciesController.onWinCurrencies.Add(
        [&](int count, engine::Transform* /*from*/) { flown.push_back(count); });
    if (c.multiplied > 0) {
      f.scene.app->BankRunCoins(c.multiplied);
    } else {
      f.scene.app->BankRunScore();
    }
    EXPECT_EQ(f.scene.app->GetCurrencies(), c.total);
    // The flying coins show the full collected amount, 240 for the multiplied case, and not the
    // 180 that was actually added.
    EXPECT_EQ(flown, std::vector<int>{static_cast<int>(c.total)});
    // Coins banked later (the chest room, another collect) are not reduced by the win.
    f.scene.app->BankRunCoins(25);
    EXPECT_EQ(f.scene.app->GetCurrencies(), c.total + 25);
  }
}

TEST(AppController, DebugCoinsAndPayments) {
  AppFixture f;
  f.Start();
  // Starting below zero shows that DebugPoor brings the balance to 0 from either side and does not
  // merely take coins away.
  f.scene.saved->SavedData().inventory.SetCount(SavedDataTUType::CURRENCY(), -50);
  f.scene.app->DebugPoor();
  EXPECT_EQ(f.scene.app->GetCurrencies(), 0);
  f.scene.app->DebugRich();
  EXPECT_EQ(f.scene.app->GetCurrencies(), 100000);
  int changes = 0;
  f.scene.app->onCurrenciesChanged.Add([&] { ++changes; });
  // One coin more than the balance is refused without an announcement, while a cost equal to the
  // balance can be paid. CanPayCost spends nothing: the 40000 payment afterwards still starts from
  // 100000.
  EXPECT_FALSE(f.scene.app->TryPayCost(game::SavedDataTU(SavedDataTUType::CURRENCY(), 100001)));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(f.scene.app->CanPayCost(game::SavedDataTU(SavedDataTUType::CURRENCY(), 100000)));
  EXPECT_TRUE(f.scene.app->TryPayCost(game::SavedDataTU(SavedDataTUType::CURRENCY(), 40000)));
  EXPECT_EQ(f.scene.app->GetCurrencies(), 60000);
  EXPECT_EQ(changes, 1);
  // No Quit is needed here; waiting is enough for the core to reach level 1.
  f.scene.app->DebugNextLevel();
  EXPECT_EQ(f.scene.app->GetPlayerLevel(), 1);
  f.scene.RunUntilReady();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 1);
}

TEST(AppController, ResetWithExitClearsEverythingAndWritesNoRecord) {
  AppFixture f;
  f.Start();
  f.scene.app->WinCurrencies(500);
  f.scene.data->preferences->SetString("ABCohort", "Momentum");
  // An assertion, because the check that the file is gone would prove nothing if winning coins had
  // not written it.
  ASSERT_TRUE(std::filesystem::exists(f.scene.data->folder / "player.json"));
  f.scene.app->ResetData(true, true);
  EXPECT_FALSE(std::filesystem::exists(f.scene.data->folder / "player.json"));
  EXPECT_FALSE(f.scene.data->preferences->HasKey("ABCohort"));
  EXPECT_TRUE(f.w.engine.quitRequested());
  EXPECT_EQ(f.w.capture.CountContaining(engine::LogLevel::Info, "keepCohort is not honoured"), 1);
}

TEST(AppController, ResetWithoutExitStartsAgainFromAFreshRecord) {
  AppFixture f;
  f.Start();
  f.scene.app->WinCurrencies(500);
  // Puts the level at 1 so that the reset has a change to announce; the handler is added
  // afterwards and counts only that one.
  f.scene.app->DebugNextLevel();
  int levelChanges = 0;
  f.scene.app->onLevelChanged.Add([&] { ++levelChanges; });
  f.scene.app->ResetData(false, false);
  EXPECT_TRUE(std::filesystem::exists(f.scene.data->folder / "player.json"));
  EXPECT_EQ(f.scene.app->GetCurrencies(), 0);
  EXPECT_EQ(f.scene.app->GetPlayerLevel(), 0);
  EXPECT_EQ(levelChanges, 1);
  EXPECT_FALSE(f.w.engine.quitRequested());
  f.scene.RunUntilReady();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 0);
}

TEST(AppController, TheReadyWaitRunsAtOnceWhenReadyAndGivesUpAfter500Frames) {
  AppFixture f;
  f.Start();
  int runs = 0;
  f.scene.app->StartWaitForReadyThen([&] { ++runs; });
  EXPECT_EQ(runs, 1);  // before any frame

  f.scene.app->Quit();  // the character goes until the warm-up builds a new one
  f.scene.app->StartWaitForReadyThen([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  f.scene.RunUntilReady();
  // One more frame after the scene is ready gives the pending wait a chance to notice and run its
  // callback.
  f.w.engine.RunFrame();
  EXPECT_EQ(runs, 2);

  f.w.skin.value->prefab = nullptr;  // a skin without character: never ready
  f.scene.app->Quit();
  f.scene.app->StartWaitForReadyThen([&] { ++runs; });
  // 520 frames go past the limit of 500, and the callback is dropped, not run late.
  for (int i = 0; i < 520; ++i)
    f.w.engine.RunFrame();
  EXPECT_EQ(runs, 2);
}

TEST(AppController, ADevelopmentLevelIsPreparedOnceAndProgressResumesAfter) {
  AppFixture f;
  // Has to come before Start, whose first frame performs the quit that uses the request up. The
  // saved player level stays 0, so the next quit prepares level 0 again.
  f.scene.app->PrepareLevelAtNextQuit(7);
  f.Start();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 7);
  EXPECT_EQ(f.scene.app->GetPlayerLevel(), 0);
  f.scene.app->Quit();
  f.scene.RunUntilReady();
  EXPECT_EQ(f.scene.core->CurrentLevelIdx(), 0);
}

TEST(AppController, TheFirstPreparationUsesTheDefaultSkinAndSavesItsChoice) {
  AppFixture f;
  f.Start();
  ASSERT_NE(f.scene.core->CurrentPlayer(), nullptr);
  EXPECT_EQ(f.scene.saved->SavedData().playerSkins.currentId, "runner");
  // Asserted before the element is read, since indexing an empty list would be undefined
  // behaviour.
  ASSERT_EQ(f.scene.saved->SavedData().playerSkins.customizablesList.size(), 1u);
  EXPECT_TRUE(f.scene.saved->SavedData().playerSkins.customizablesList[0].unlocked);
}

}  // namespace
