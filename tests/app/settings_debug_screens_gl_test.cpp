// The settings popup and the debug panel of the shipped main scene, drawn in a real
// window in every language: every shown text fits its box and has its glyphs. With
// FS_WIDGET_SCREENSHOTS=DIR set, the English and Russian screens are saved there
// (docs/screenshots/settings-*.png, debug-panel-*.png).

#include <string>

#include "app/screens_window.h"
#include "engine/animation/animation_system.h"
#include "engine/physics_scene/physics_system.h"
#include "engine/ui/text_input.h"
#include "game/shell/app_controller.h"
#include "game/shell/core_controller.h"
#include "services/local_publishing_service.h"
#include "support/player_data.h"
#include "toolkit/menus/ui_menus_controller.h"
#include "toolkit/security/password_hash.h"
#include "ui/ui_debug_toggle.h"

namespace {

// Drives the main scene through real touches and measures what it draws, once per language. SetUp
// writes a password hash and answered preferences, then starts the scene through the base class
// and waits for the core game, so both tests begin on a settled menu. Each test taps its way to a
// screen, asserts that it opened, and only then checks texts and glyphs. Every element path counts
// from the menus object, which SetUp puts into the shared root.
struct Language {
  const char* code;
  engine::SystemLanguage language;
};

class SettingsDebugScreens : public fs_test::ScreensWindowTest,
                             public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    // Added before Start, which runs the first frames, so physics and animation take part from the
    // first one.
    engine.AddSystem(&physics);
    engine.AddSystem(&animation);
    std::string error;
    // The debug panel test types the same password, so the two strings must change together. The
    // hash has to be on disk before the password page is used.
    ASSERT_TRUE(toolkit::security::WritePasswordHash(
        data.files, game::UIDebugToggle::kDefaultPasswordHashFile,
        toolkit::security::PasswordHash::Create("letmein",
                                                toolkit::security::PasswordHash::kMinIterations),
        error))
        << error;
    // A player who has answered the privacy question and is in the control cohort.
    data.preferences->SetInt(game::LocalPublishingService::kConsentKey, 1);
    data.preferences->SetString("ABCohort", "Control");
    Start("scenes/main", GetParam().language);
    // A skip inside Start returns only from Start; without this check the lookups below would run
    // with no scene loaded.
    if (IsSkipped())
      return;
    // Start left root on a canvas; moving it to the menus object changes both the path lookups and
    // the range of the text check.
    root = &engine.FindObjectOfType<toolkit::UIMenusController>()->object();
    auto* core = engine.FindObjectOfType<game::AppController>()->coreGame.Get();
    // Bounded at 400 frames of 1/60 s, about 6.7 seconds of game time, so a game that never gets
    // ready can't hang the test.
    for (int i = 0; i < 400 && !core->IsReadyToPlay(); ++i)
      Frames(1);
    Seconds(1.0);  // the menu has faded in
  }
  void TearDown() override {
    // The base class shuts the engine down first, while these two systems are still registered and
    // alive.
    ScreensWindowTest::TearDown();
    engine.RemoveSystem(&animation);
    engine.RemoveSystem(&physics);
  }
  void Shot(const std::string& name) {
    if (std::string(GetParam().code) == "en" || std::string(GetParam().code) == "ru")
      Screenshot(name + "-" + GetParam().code);
  }

  fs_test::PlayerData data{engine};
  engine::PhysicsSystem physics{engine};
  engine::AnimationSystem animation{engine};
};

TEST_P(SettingsDebugScreens, TheSettingsPopupFromTheMenu) {
  Tap("MainMenu/Settings");
  Seconds(0.6);
  ASSERT_TRUE(Find("Settings").activeInHierarchy());
  ExpectEveryShownTextFits(GetParam().code);
  EXPECT_EQ(MissingGlyphWarnings(), 0);
  Shot("settings");
  Tap("Settings/Panel/Close");
  Seconds(0.6);
  EXPECT_FALSE(Find("Settings").activeInHierarchy());
}

TEST_P(SettingsDebugScreens, TheDebugPanelAfterThePassword) {
  for (int i = 0; i < 4; ++i)
    Tap("Debug/Entry");
  ASSERT_TRUE(Find("Debug/Open/Password").activeInHierarchy());
  ExpectEveryShownTextFits(GetParam().code);
  // Sets the field directly, with no key events; Ok then submits it.
  Get<engine::ui::TextInput>("Debug/Open/Password/Input").SetText("letmein");
  Tap("Debug/Open/Password/Ok");
  ASSERT_TRUE(Find("Debug/Open/Panel").activeInHierarchy());
  Frames(2);
  ExpectEveryShownTextFits(GetParam().code);
  EXPECT_EQ(MissingGlyphWarnings(), 0);
  Shot("debug-panel");
  Tap("Debug/Open/Panel/Buttons/Levels");
  Seconds(0.3);
  ASSERT_TRUE(Find("Debug/Open/Results").activeInHierarchy());
  ExpectEveryShownTextFits(GetParam().code);
  Shot("debug-levels");
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsDebugScreens,
                         ::testing::Values(Language{"en", engine::SystemLanguage::English},
                                           Language{"fr", engine::SystemLanguage::French},
                                           Language{"es", engine::SystemLanguage::Spanish},
                                           Language{"de", engine::SystemLanguage::German},
                                           Language{"it", engine::SystemLanguage::Italian},
                                           Language{"pt_br", engine::SystemLanguage::Portuguese},
                                           Language{"ru", engine::SystemLanguage::Russian},
                                           Language{"tr", engine::SystemLanguage::Turkish}),
                         [](const ::testing::TestParamInfo<Language>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, hence
                           // pt_br.
                           return std::string(param.param.code);
                         });

}  // namespace
