#pragma once
// A player data folder of the test's own, handed to the engine's platform as the files and
// preferences the game saves to. The engine shuts down (the game's last saves included)
// before the folder goes.

#include <memory>

#include "engine/engine.h"
#include "engine/platform/file_store.h"
#include "engine/platform/preferences.h"
#include "support/temp_folder.h"

namespace fs_test {

class PlayerData {
 public:
  explicit PlayerData(engine::Engine& engine) : files(folder.Str()), engine_(engine) {
    engine.platform().files = &files;
    ReopenPreferences();
  }
  PlayerData(const PlayerData&) = delete;
  PlayerData& operator=(const PlayerData&) = delete;
  ~PlayerData() {
    engine_.Shutdown();
    engine_.platform().files = nullptr;
    engine_.platform().preferences = nullptr;
  }

  // The preferences read again from the folder, as the next launch reads them.
  void ReopenPreferences() {
    preferences = std::make_unique<engine::Preferences>(files, engine_.log());
    engine_.platform().preferences = preferences.get();
  }

  TempFolder folder;
  engine::FileStore files;
  std::unique_ptr<engine::Preferences> preferences;

 private:
  engine::Engine& engine_;
};

}  // namespace fs_test
