// The player's settings belong to the saved record: switched off in the settings popup,
// sound and vibration are still off at the next launch of the game (the real host, on the
// same data folder), and the popup shows them so.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_scene/audio_listener.h"
#include "engine/engine.h"
#include "engine/ui/toggle.h"
#include "game/shell/app_settings.h"
#include "host/game_host.h"
#include "support/temp_folder.h"
#include "toolkit/vibration_manager.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_settings.h"

namespace {

struct Launch {
  explicit Launch(const std::string& dataDir) {
    game::GameHostOptions options;
    options.contentDir = std::string(FS_SOURCE_DIR) + "/content";
    options.dataDir = dataDir;
    options.logToStderr = false;
    std::vector<std::string> errors;
    host = game::GameHost::Create(options, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::string error;
    EXPECT_TRUE(host->StartScene("main", error)) << error;
    Frames(30);
    menu = engine().FindObjectOfType<game::UIMainMenu>();
  }
  engine::Engine& engine() { return host->engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine().RunFrame();
  }
  // The popup, opened as the gear button opens it.
  game::UISettings& OpenSettings() {
    menu->OpenSettings();
    Frames(30);
    return *engine().FindObjectOfType<game::UISettings>();
  }
  bool ListenerEnabled() {
    auto* listener = engine().FindObjectOfType<engine::AudioListener>();
    return listener != nullptr && listener->enabled();
  }
  std::unique_ptr<game::GameHost> host;
  game::UIMainMenu* menu = nullptr;
};

TEST(SettingsAcrossLaunches, SoundAndVibrationSwitchedOffStayOff) {
  fs_test::TempFolder folder;
  {
    Launch first(folder.Str());
    ASSERT_NE(first.menu, nullptr);
    EXPECT_TRUE(first.ListenerEnabled());
    game::UISettings& settings = first.OpenSettings();
    settings.soundsToggle->Flip();  // what a tap on the switch does
    settings.vibrationToggle->Flip();
    EXPECT_FALSE(first.ListenerEnabled());
  }
  Launch second(folder.Str());
  auto* stored = game::AppSettings::Instance(second.engine());
  ASSERT_NE(stored, nullptr);
  EXPECT_FALSE(stored->AudioEnabled());
  EXPECT_FALSE(stored->VibrationsEnabled());
  EXPECT_FALSE(second.ListenerEnabled());
  EXPECT_FALSE(toolkit::VibrationManager::Instance(second.engine())->Enabled);
  game::UISettings& settings = second.OpenSettings();
  EXPECT_FALSE(settings.soundsToggle->isOn());
  EXPECT_FALSE(settings.vibrationToggle->isOn());
}

}  // namespace
