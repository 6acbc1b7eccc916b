// The main menu on the shipped scene: what it shows, the rewarded rich start, and the
// one-time reports to the publishing service.

#include <cstdint>
#include <limits>
#include <string>

#include "game/runner/rich_manage_player.h"
#include "host/screens/shipped_screens_fixture.h"
#include "services/ab_features_controller.h"
#include "support/record_entry.h"
#include "toolkit/widgets/text_wrapper.h"
#include "ui/ui_main_menu.h"

namespace {

using game::testing::ShippedScreens;

// Boots the scene through the base class, which runs frames until the core is ready, then drives
// the menu by taps, direct calls and repeated Show() calls. The base is built before the menu
// reference, so the lookup finds a live object. Changed records and saved values are checked after
// another Show(), which brings them onto the screen. The scripted publishing service records
// requests and reports, so the tests can compare them exactly.
struct Menu : ShippedScreens {
  Menu() : menu(Get<game::UIMainMenu>("MainMenu")) {}
  // The shipped feature list with "Start_Rich" switched as asked; the menu shows again.
  void StartRich(bool on) {
    auto* ab = engine.FindObjectOfType<game::ABFeaturesController>();
    *features.value = *ab->def;
    // The old entry goes first so that the list holds one "Start_Rich" however often this runs. On
    // a second call def already points at this record, so the earlier switch would otherwise still
    // be in it.
    std::erase_if(features.value->features,
                  [](const toolkit::ABFeature& f) { return f.id == "Start_Rich"; });
    features.value->features.push_back(toolkit::ABFeature{"Start_Rich", on, {}});
    ab->def = features.Ref();
    // Cleared after the new list is in place and before Show(), so that answers kept from the
    // previous list cannot decide what the menu shows.
    ab->ClearCache();
    publishing->shownButtons.clear();
    menu.Show();
  }
  [[nodiscard]] int Wealth() { return core->CurrentPlayer()->richManagePlayer->targetRichPoor(); }
  game::UIMainMenu& menu;
  game::testing::RecordEntry<toolkit::ABFeaturesDef> features{"tuning/test_features"};
};

TEST(MainMenu, ShowsTheLevelTheBestScoreTheShopsAndNoButtonsForScreensToCome) {
  Menu f;
  EXPECT_TRUE(f.Visible("MainMenu/Play"));
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("MainMenu/LevelPill/Level").text(), "Level 1");
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("MainMenu/BestRow/Best").text(), "BEST 0");
  EXPECT_FALSE(f.Visible("MainMenu/House"));  // shown from the house's minimum level
  EXPECT_TRUE(f.Visible("MainMenu/Settings"));
  EXPECT_TRUE(f.Visible("MainMenu/Shop"));
  EXPECT_TRUE(f.Visible("MainMenu/ItemsShop"));
  // The shipped version record's short name; without a record the label stays empty.
  const game::VersionData* shipped = f.menu.versionData.Get();
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("MainMenu/Version").text(), shipped->GetVersionLongName());
  game::testing::RecordEntry<game::VersionData> version{"tuning/test_version"};
  version.value->VersionMajor = 1;
  version.value->VersionMinor = 4;
  version.value->VersionBuild = 2;
  f.menu.versionData = version.Ref();
  f.menu.Show();
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("MainMenu/Version").text(), "1.4.2");
  f.menu.versionData = {};
  f.menu.Show();
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("MainMenu/Version").text(), "");
}

TEST(MainMenu, ALevelIndexAtTheLimitShowsWithoutOverflowing) {
  Menu f;
  for (const std::int64_t index : {std::int64_t{41}, std::numeric_limits<std::int64_t>::max()}) {
    f.app->savedDataController->SavedData().inventory.SetCount(game::SavedDataTUType::LEVEL_IDX(),
                                                               index);
    f.menu.Show();
    // The stored index counts from zero and the label from one, so 41 reads "Level 42". At the
    // largest 64-bit value adding one would overflow, so the label is expected to show the index
    // itself.
    const std::int64_t shown = index == 41 ? 42 : index;
    EXPECT_EQ(f.Get<toolkit::TextWrapper>("MainMenu/LevelPill/Level").text(),
              "Level " + std::to_string(shown));
  }
}

TEST(MainMenu, TellsThePublishingServiceOnceThatTheGameIsInteractable) {
  Menu f;
  f.Seconds(0.2f);
  f.menu.Show();
  f.Seconds(0.2f);
  EXPECT_EQ(f.publishing->interactableReports, 1);
}

TEST(MainMenu, TheStartRichOfferFollowsItsFeatureAndReportsItsButton) {
  Menu f;
  f.StartRich(false);
  EXPECT_FALSE(f.Visible("MainMenu/StartRich"));
  EXPECT_TRUE(f.publishing->shownButtons.empty());
  f.StartRich(true);
  EXPECT_TRUE(f.Visible("MainMenu/StartRich"));
  EXPECT_EQ(f.publishing->shownButtons, std::vector<std::string>{"main_startRich"});
}

TEST(MainMenu, OnlyAWatchedStartRichVideoRaisesTheWealthAndStartsTheRun) {
  Menu f;
  f.StartRich(true);
  const int start = f.Wealth();
  f.publishing->watchRewarded = false;
  f.Tap("MainMenu/StartRich");
  EXPECT_EQ(f.publishing->requests, std::vector<std::string>{"rewarded:main_startRich"});
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
  EXPECT_EQ(f.Wealth(), start);
  EXPECT_EQ(f.Top(), "MainMenu");

  f.publishing->watchRewarded = true;
  f.Tap("MainMenu/StartRich");
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);
  EXPECT_EQ(f.Wealth(), f.core->def->player.richValueStartABTestStartRich);
  // Guards the check above: if the configured rich value equalled the starting wealth, that check
  // would pass without any raise.
  EXPECT_NE(f.Wealth(), start);
}

TEST(MainMenu, ATapWhileTheMenuFadesOutDoesNotStartTheRunAgain) {
  Menu f;
  int starts = 0;
  f.core->onGameStarted.Add([&] { ++starts; });
  f.Tap("MainMenu/Play");
  // Called directly because Tap() first runs 20 frames, by which time the menu has gone. A video
  // asked for here would be answered at once as watched, so no wait for an ad could mask a second
  // start.
  f.menu.StartGame();  // the fading menu still takes a tap
  f.menu.RVStartRich();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_STARTED);
}

}  // namespace
