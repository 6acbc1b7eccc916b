// The shipped settings popup: opened from the main menu's gear, it shows the stored sound
// and vibration settings, stores a change at once (and applies it), offers the privacy
// choice only where consent rules apply, and closes back to the menu.

#include "engine/audio_scene/audio_listener.h"
#include "engine/ui/toggle.h"
#include "game/save/saved_data_controller.h"
#include "game/shell/app_settings.h"
#include "host/screens/shipped_screens_fixture.h"
#include "toolkit/vibration_manager.h"
#include "ui/ui_settings.h"

namespace {

using game::testing::ShippedScreens;

// Opens the popup from the menu and compares three places that have to agree: the toggles on
// screen, the live saved data and the text of the player file. Saved() returns the live record by
// reference, so a test can prepare values before Open(), but they reach the file through
// SaveData(). Open() waits for the popup to be on top and then lets it settle.
struct Settings : ShippedScreens {
  game::SavedData& Saved() { return app->savedDataController->SavedData(); }
  void Open() {
    Tap("MainMenu/Settings");
    RunUntil([&] { return Top() == "Settings"; }, 30);
    Frames(20);
  }
  engine::ui::Toggle& Toggle(const std::string& row) {
    return Get<engine::ui::Toggle>("Settings/Panel/" + row);
  }
  // A missing listener also counts as disabled, so a test should see true once before it relies on
  // false.
  bool ListenerEnabled() {
    auto* listener = engine.FindObjectOfType<engine::AudioListener>();
    return listener != nullptr && listener->enabled();
  }
};

TEST(SettingsScreen, OpensFromTheMenuShowingTheStoredSettingsAndChangesNothing) {
  Settings f;
  // Vibration is switched off while sound stays on, so a popup that showed the same default for
  // both would be noticed.
  f.Saved().vibrationEnabled = false;
  f.app->savedDataController->SaveData();
  const std::string before = f.data.files.ReadText("player.json", 1 << 20).text;
  f.Open();
  EXPECT_EQ(f.Top(), "Settings");
  EXPECT_FALSE(f.Toggle("Vibration").isOn());
  EXPECT_TRUE(f.Toggle("Sound").isOn());
  EXPECT_TRUE(f.Visible("Settings/Panel/Vibration/Switch/Knob/Off"));
  EXPECT_FALSE(f.Saved().vibrationEnabled);
  // Setting the toggles while opening could be taken for a change by the player; comparing the
  // whole text shows that no different value was written.
  EXPECT_EQ(f.data.files.ReadText("player.json", 1 << 20).text, before);
  EXPECT_EQ(f.Get<toolkit::TextWrapper>("Settings/Panel/Version").text(),
            f.Get<game::UISettings>("Settings").versionData->GetVersionLongName());
}

TEST(SettingsScreen, EachSwitchStoresAndAppliesItsSettingAtOnce) {
  Settings f;
  f.Open();
  ASSERT_TRUE(f.ListenerEnabled());
  f.Tap("Settings/Panel/Sound");
  EXPECT_FALSE(f.Saved().soundEnabled);
  EXPECT_FALSE(f.ListenerEnabled());
  f.Tap("Settings/Panel/Vibration");
  EXPECT_FALSE(f.Saved().vibrationEnabled);
  EXPECT_FALSE(toolkit::VibrationManager::Instance(f.engine)->Enabled);
  // Read once after both taps, so the file must hold both changes together and the second save
  // must not undo the first.
  const std::string stored = f.data.files.ReadText("player.json", 1 << 20).text;
  EXPECT_NE(stored.find("\"vibrationEnabled\":false"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"soundEnabled\":false"), std::string::npos) << stored;

  f.Tap("Settings/Panel/Sound");
  EXPECT_TRUE(f.Saved().soundEnabled);
  EXPECT_TRUE(f.ListenerEnabled());
}

TEST(SettingsScreen, ThePrivacyButtonShowsWhereConsentRulesApply) {
  for (const bool applies : {false, true}) {
    Settings f;
    // Set before opening, so the popup gets this answer when it asks whether consent rules apply.
    f.publishing->consentApplies = applies;
    f.Open();
    EXPECT_EQ(f.Visible("Settings/Panel/Privacy"), applies);
    if (applies) {
      f.Tap("Settings/Panel/Privacy");
      EXPECT_EQ(f.publishing->consentSettingsOpened, 1);
    }
  }
}

TEST(SettingsScreen, CloseAndBackReturnToTheMenu) {
  Settings f;
  f.Open();
  f.Tap("Settings/Panel/Close");
  f.Frames(30);
  EXPECT_EQ(f.Top(), "MainMenu");
  EXPECT_FALSE(f.Visible("Settings"));
  // Opening again shows that closing left the popup reusable, and gives the back key a screen of
  // its own to close.
  f.Open();
  f.PressBack();
  f.Frames(30);
  EXPECT_EQ(f.Top(), "MainMenu");
  EXPECT_FALSE(f.Visible("Settings"));
  // The menu is usable again: play starts the run.
  f.StartRun();
}

}  // namespace
