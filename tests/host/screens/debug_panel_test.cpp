// The shipped debug overlay: the hidden entry opens on four quick taps (or a long press),
// the password stored as a hash unlocks it (a wrong one, or none stored, never does), and
// every button of the panel does its job.

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "game/ambiance/ambiance_controller.h"
#include "game/runner/pick_up_item.h"
#include "game/shell/core_def.h"
#include "game/shell/performance_manager.h"
#include "game/shell/progression_def.h"
#include "host/screens/shipped_screens_fixture.h"
#include "services/ab_features_controller.h"
#include "toolkit/security/password_hash.h"
#include "toolkit/widgets/ui_hold_button.h"
#include "ui/ui_debug.h"
#include "ui/ui_debug_toggle.h"

namespace {

using game::testing::ShippedScreens;
using toolkit::security::PasswordHash;

// The refusal test types this with a space added and with a capital C, so its exact spelling
// matters there.
constexpr const char* kPassword = "correct horse";

// The shipped screens with helpers for the debug overlay. The way in is StorePassword, four taps
// on the entry, then Submit; Unlock does all three, and the panel tests start from it. The helpers
// click widgets directly by path instead of sending touches.
struct Debug : ShippedScreens {
  Debug() : toggle(Get<game::UIDebugToggle>("Debug")) {}
  // A password stored as `fortune-sprint --set-debug-password` stores it (fewer rounds).
  void StorePassword(const std::string& password) {
    std::string error;
    // An ASSERT in a helper leaves only the helper: the test is marked as failed but goes on with
    // its next line.
    ASSERT_TRUE(toolkit::security::WritePasswordHash(
        data.files, game::UIDebugToggle::kDefaultPasswordHashFile,
        PasswordHash::Create(password, PasswordHash::kMinIterations), error))
        << error;
  }
  // Clicks of the entry button, `gapFrames` frames apart.
  void TapEntry(int times, int gapFrames) {
    // The gap also runs after the last tap, so TapEntry(4, 3) runs 12 frames in all, and
    // TapEntry(1, 0) clicks without running one.
    for (int i = 0; i < times; ++i) {
      Get<engine::ui::Button>("Debug/Entry").Click();
      Frames(gapFrames);
    }
  }
  void Submit(const std::string& typed) {
    Get<engine::ui::TextInput>("Debug/Open/Password/Input").SetText(typed);
    Get<engine::ui::Button>("Debug/Open/Password/Ok").Click();
    Idle();
  }
  // The hash has to be stored before the password is submitted, as nothing unlocks without one.
  // Taps 3 frames (0.05 s) apart are well within the quick limit.
  void Unlock() {
    StorePassword(kPassword);
    TapEntry(4, 3);
    Submit(kPassword);
    ASSERT_TRUE(Visible("Debug/Open/Panel"));
  }
  game::UIDebug& Panel() { return Get<game::UIDebug>("Debug/Open/Panel"); }
  // Runs no frame after the click, so a check right after Press sees only what the click itself
  // did.
  void Press(const std::string& button) { Get<engine::ui::Button>(button).Click(); }
  // The labels of the list popup's entries, in order.
  std::vector<std::string> Results() {
    // Labels follow the order of the list's children, so a position found here is the index
    // ChooseResult takes.
    std::vector<std::string> labels;
    for (engine::Transform* entry : At("Debug/Open/Results/Card/View/List").transform().children())
      labels.push_back(entry->object()->GetComponentInChildren<toolkit::TextWrapper>()->text());
    return labels;
  }
  void ChooseResult(std::size_t index) {
    auto& entries = At("Debug/Open/Results/Card/View/List").transform().children();
    ASSERT_LT(index, entries.size());
    entries[index]->object()->GetComponent<engine::ui::Button>()->Click();
    Idle();
  }
  game::UIDebugToggle& toggle;
};

// Taps 12 frames (0.2 s) apart are quick; 18 frames (0.3 s) are too slow.
TEST(DebugEntry, FourQuickTapsOpenThePasswordPanelThreeOrASlowFourthDoNot) {
  struct Case {
    std::vector<int> gaps;  // frames before each tap after the first
    bool opens;
  };
  // A slow gap starts the count again. In {12, 12, 18} the fourth tap is only the first of a new
  // series, while in {18, 12, 12, 12} taps two to five are four quick ones and open the panel.
  const Case cases[] = {
      {{12, 12, 12}, true}, {{12, 12}, false}, {{12, 12, 18}, false}, {{18, 12, 12, 12}, true}};
  for (const Case& c : cases) {
    Debug f;
    // The first tap runs no frames, so each gap in the loop is exactly the time between two taps.
    f.TapEntry(1, 0);
    for (int gap : c.gaps) {
      f.Frames(gap);
      f.TapEntry(1, 0);
    }
    f.Idle();
    EXPECT_EQ(f.Visible("Debug/Open/Password"), c.opens) << c.gaps.size() + 1 << " taps";
    EXPECT_FALSE(f.Visible("Debug/Open/Panel"));
    // Four taps only bring up the password question, so the lock holds even in the cases that open
    // it.
    EXPECT_TRUE(f.toggle.passwordLocked());
  }
}

TEST(DebugEntry, AWrongPasswordOrNoStoredHashKeepsItLocked) {
  {
    Debug f;  // nothing stored: no text unlocks
    f.TapEntry(4, 3);
    // With no hash stored even the password the other tests use is refused, and so is the empty
    // text, which must not count as equal to a missing password.
    for (const char* typed : {kPassword, "", "debug", "password"})
      f.Submit(typed);
    EXPECT_TRUE(f.toggle.passwordLocked());
    EXPECT_FALSE(f.Visible("Debug/Open/Panel"));
  }
  {
    Debug f;
    f.StorePassword(kPassword);
    f.TapEntry(4, 3);
    // The typed text is neither trimmed nor matched without regard to case.
    f.Submit("correct horse ");
    f.Submit("Correct horse");
    EXPECT_TRUE(f.toggle.passwordLocked());
    EXPECT_TRUE(f.Visible("Debug/Open/Password"));
    EXPECT_EQ(f.Get<engine::ui::TextInput>("Debug/Open/Password/Input").text(), "")
        << "a refused text does not stay in the field";
  }
  {
    Debug f;  // a damaged file is reported and unlocks nothing
    std::string error;
    // Well-formed JSON, but not a password hash. Typing the very text it holds, "x", must not
    // unlock either.
    ASSERT_TRUE(f.data.files.WriteTextAtomic(game::UIDebugToggle::kDefaultPasswordHashFile,
                                             R"({"algorithm": "none", "password": "x"})", &error));
    f.TapEntry(4, 3);
    f.Submit("x");
    EXPECT_TRUE(f.toggle.passwordLocked());
    EXPECT_EQ(f.capture.CountContaining(engine::LogLevel::Warning, "debug panel stays locked"), 1);
  }
}

TEST(DebugEntry, TheRightPasswordUnlocksAndTheEntryStaysVisibleBetweenUses) {
  Debug f;
  f.Unlock();
  EXPECT_FALSE(f.toggle.passwordLocked());
  EXPECT_FALSE(f.Visible("Debug/Open/Password"));
  f.Press("Debug/Open/Panel/Close");
  EXPECT_FALSE(f.Visible("Debug/Open"));
  EXPECT_EQ(f.Get<engine::ui::CanvasGroup>("Debug/Entry").alpha, 1.0f);
  f.TapEntry(1, 1);  // once unlocked, one tap opens
  EXPECT_TRUE(f.Visible("Debug/Open/Panel"));
  // The same tap that opens the unlocked panel closes it when it is open.
  f.TapEntry(1, 1);
  EXPECT_FALSE(f.Visible("Debug/Open"));

  // The entry was still at alpha 1 with the panel closed; with this flag set, disabling the toggle
  // takes it to 0.
  f.toggle.forceUnlockHideToggle = true;
  f.toggle.SetEnabled(false);
  EXPECT_EQ(f.Get<engine::ui::CanvasGroup>("Debug/Entry").alpha, 0.0f);
}

TEST(DebugEntry, ALongPressOpensThePasswordPanel) {
  Debug f;
  // Raises the hold event itself, so this covers the reaction to a long press and not how long the
  // press must last.
  f.Get<toolkit::UIHoldButton>("Debug/Entry").onHold.Raise();
  f.Idle();
  EXPECT_TRUE(f.Visible("Debug/Open/Password"));
}

TEST(DebugPanel, TheInfoTextNamesTheBuildAndTheCohort) {
  Debug f;
  f.Unlock();
  const std::string infos = f.Get<toolkit::TextWrapper>("Debug/Open/Panel/Infos").text();
  // "Control" is the value the ABCohort preference holds in this fixture.
  EXPECT_EQ(infos, "Version : " + f.Panel().versionData->GetFullDebugVersion() +
                       "\n A/B Cohort : Control");
}

TEST(DebugPanel, QualityCyclesFromAutomaticThroughEachManualLevelBack) {
  Debug f;
  f.Unlock();
  auto* quality = game::PerformanceManager::Instance(f.engine);
  // The texts below count down from this level: the first press keeps 2 but makes it manual, two
  // more go down to 0, and the fourth returns to automatic at 2.
  ASSERT_EQ(quality->QualityIndex(), 2);
  const std::vector<std::string> expected = {"MANUAL : 2", "MANUAL : 1", "MANUAL : 0", "AUTO : 2"};
  for (const std::string& text : expected) {
    f.Press("Debug/Open/Panel/Buttons/Quality");
    EXPECT_EQ(f.Get<toolkit::TextWrapper>("Debug/Open/Panel/Quality").text(), text);
  }
  EXPECT_EQ(quality->LevelType(), game::PerformanceManager::QualityLevelType::AUTO);
}

TEST(DebugPanel, MoneyLevelsKeysAndTheRunButtons) {
  Debug f;
  f.Unlock();
  f.Press("Debug/Open/Panel/Buttons/Rich");
  EXPECT_EQ(f.app->GetCurrencies(), 100000);
  // Pressed after Rich, so the 0 is a change from 100000 and not just the starting amount.
  f.Press("Debug/Open/Panel/Buttons/Poor");
  EXPECT_EQ(f.app->GetCurrencies(), 0);
  f.Press("Debug/Open/Panel/Buttons/LevelUp");
  EXPECT_EQ(f.app->GetPlayerLevel(), 1);
  f.Press("Debug/Open/Panel/Buttons/Key");
  EXPECT_EQ(f.app->savedDataController->SavedData().chestRoomKeyCount, 1);

  f.RunUntil([&] { return f.core->IsReadyToPlay(); }, 400);
  f.Press("Debug/Open/Panel/Buttons/Restart");
  EXPECT_TRUE(f.RunUntil([&] { return f.core->CurrentState() == &f.core->GS_STARTED; }, 400));
  // The run can start before every section exists. Finish is pressed only once the section list is
  // complete, or the index below would pick a section in the middle of the level.
  f.RunUntil(
      [&] { return f.core->CurrentSections().size() == f.core->CurrentLevelPrefabs().size(); },
      400);
  f.Press("Debug/Open/Panel/Buttons/Finish");
  const auto& sections = f.core->CurrentSections();
  // The last section is the finish, so the player is put at the end of the one before it: with 10
  // sections, index 8.
  const engine::Transform* end = sections[sections.size() - 2]->endLevel.Get();
  EXPECT_EQ(f.core->CurrentPlayer()->transform().position(), end->position());
  f.Press("Debug/Open/Panel/Buttons/QuitLevel");
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
}

TEST(DebugPanel, AForcedLevelRestartsWithOnlyThatSection) {
  Debug f;
  f.Unlock();
  f.Press("Debug/Open/Panel/Buttons/Levels");
  EXPECT_TRUE(f.Visible("Debug/Open/Results"));
  const game::ProgressionDef& progression = *f.core->def->GetProgression();
  const std::vector<std::string> labels = f.Results();
  // One more than the sections because "DEFAULT LEVELS" comes first, so label i names sections[i -
  // 1] and entry 3 forces sections[2].
  ASSERT_EQ(labels.size(), progression.sections.size() + 1);
  EXPECT_EQ(labels.front(), "DEFAULT LEVELS");
  EXPECT_EQ(labels[3], progression.sections[2]->object().name());

  // A copy, because the forced level replaces the current list and the last check needs the
  // sections from before it.
  const game::SectionList usual = f.core->CurrentLevelPrefabs();
  f.ChooseResult(3);
  // Back at the main menu, whose return closes every popup.
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
  EXPECT_EQ(f.Top(), "MainMenu");
  const game::SectionList& level = f.core->CurrentLevelPrefabs();
  ASSERT_EQ(level.size(), 3u);  // the initial section, the forced one, the finish
  EXPECT_EQ(level[1], progression.sections[2]);
  EXPECT_TRUE(f.core->debugForcedLevel.empty()) << "forced once";

  f.Press("Debug/Open/Panel/Buttons/Levels");
  f.ChooseResult(0);  // the level as it comes again
  // Choosing the default entry builds the same sections as before the forced level, in the same
  // order.
  EXPECT_EQ(f.core->CurrentLevelPrefabs(), usual);
}

TEST(DebugPanel, CohortEntriesForceTheCohortAndRefreshTheInfoText) {
  Debug f;
  f.Unlock();
  f.Press("Debug/Open/Panel/Buttons/Cohorts");
  const std::vector<std::string> labels = f.Results();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.front(), "NO COHORT");
  // The shipped features' overrides, in order and with repeats ("V_1_6_Section" names two).
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "[OFF]ShortLevels"), 2);
  const auto die = std::find(labels.begin(), labels.end(), "[OFF]DieAt0");
  ASSERT_NE(die, labels.end());
  // The entry is found by its label and its distance from the start is the index to choose. The
  // label says DieAt0 while the feature it turns on is Die_At_0.
  f.ChooseResult(static_cast<std::size_t>(die - labels.begin()));
  EXPECT_TRUE(game::ABFeaturesController::IsActive(f.engine, "Die_At_0"));
  // Entry 0, "NO COHORT", takes the forced cohort away, and its feature goes off with it.
  f.ChooseResult(0);
  EXPECT_FALSE(game::ABFeaturesController::IsActive(f.engine, "Die_At_0"));
  EXPECT_EQ(f.data.preferences->GetString("ABCohort"), "Control") << "nothing is saved";
}

TEST(DebugPanel, TheInterfaceAndTheItemsSwitches) {
  Debug f;
  f.Unlock();
  auto& menuCanvas = f.Get<engine::ui::Canvas>("MainMenu");
  f.Get<engine::ui::Toggle>("Debug/Open/Panel/ShowUI").SetIsOn(false);
  EXPECT_FALSE(menuCanvas.enabled());
  // The overlay's own canvas stays on, otherwise the switch that brings the interface back would
  // vanish with the rest.
  EXPECT_TRUE(f.Get<engine::ui::Canvas>("Debug").enabled());
  f.Get<engine::ui::Toggle>("Debug/Open/Panel/ShowUI").SetIsOn(true);
  EXPECT_TRUE(menuCanvas.enabled());

  f.Get<engine::ui::Toggle>("Debug/Open/Panel/SafeItems").SetIsOn(false);
  EXPECT_FALSE(game::PickUpItem::DebugItemNoSafeEnabled);
  // The flag is static and outlives this fixture, so switching it on again also leaves it true for
  // the tests that run afterwards.
  f.Get<engine::ui::Toggle>("Debug/Open/Panel/SafeItems").SetIsOn(true);
  EXPECT_TRUE(game::PickUpItem::DebugItemNoSafeEnabled);
}

TEST(DebugPanel, TheFrameRateCounterShowsFromThePanel) {
  Debug f;
  f.Unlock();
  EXPECT_FALSE(f.Visible("Debug/Fps"));
  f.Press("Debug/Open/Panel/Buttons/Fps");
  // About 72 frames, which gives the counter more than a second of frames to measure before its
  // text is read.
  f.Seconds(1.2f);
  EXPECT_TRUE(f.Visible("Debug/Fps"));
  // Headless frames last 1/60 s of real time each.
  EXPECT_NEAR(std::stod(f.Get<toolkit::TextWrapper>("Debug/Fps/Value").text()), 60.0, 0.01);
  f.Press("Debug/Open/Panel/Buttons/Fps");
  EXPECT_FALSE(f.Visible("Debug/Fps"));
}

// The shipped scene's themes are listed by name; an entry forces its theme and closes
// the list.
TEST(DebugPanel, AmbianceEntriesForceTheirAmbianceAndCloseTheList) {
  Debug f;
  f.Unlock();
  auto* themes = game::Ambiance::AmbianceController::Instance(f.engine);
  ASSERT_NE(themes, nullptr);
  const std::vector<std::string> names = themes->AmbianceNames();
  ASSERT_GE(names.size(), 3u);
  f.Press("Debug/Open/Panel/Buttons/Ambiances");
  EXPECT_EQ(f.Results(), names);
  // This list has no default entry at its head, unlike the levels and cohorts, so entry 2 is
  // names[2] without an offset.
  f.ChooseResult(2);
  ASSERT_NE(themes->forcedAmbiance().entry(), nullptr);
  EXPECT_EQ(themes->forcedAmbiance().entry()->name, names[2]);
  // Half a second of frames for the list to go away; it need not be gone at the moment of the
  // choice.
  f.Frames(30);
  EXPECT_FALSE(f.Visible("Debug/Open/Results"));
}

TEST(DebugPanel, DataResetStartsFromAFreshRecord) {
  Debug f;
  f.Unlock();
  // Gives the record something to lose, so the 0 after the reset shows that the 100000 is gone.
  f.Press("Debug/Open/Panel/Buttons/Rich");
  f.Press("Debug/Open/Panel/Buttons/Reset");
  EXPECT_EQ(f.app->GetCurrencies(), 0);
  EXPECT_EQ(f.core->CurrentState(), &f.core->GS_WARMUP);
  EXPECT_TRUE(f.data.files.Exists(game::UIDebugToggle::kDefaultPasswordHashFile))
      << "the developer's password is not player data";
}

}  // namespace
