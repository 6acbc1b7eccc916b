#pragma once
// AppSettings: applies and stores the player's two settings, sound and vibration, kept in
// the saved record. When created it registers as the single instance and applies them
// (which loads the saved record if nothing has yet).

#include "engine/scene/ref.h"
#include "game/save/saved_data_controller.h"
#include "toolkit/unique_instance.h"

namespace game {

class AppSettings final : public toolkit::UniqueInstance<AppSettings> {
 public:
  engine::Ref<SavedDataController> savedDataController;

  // Reads the stored setting; writing it switches the vibrations, stores and saves.
  [[nodiscard]] bool VibrationsEnabled();
  void SetVibrationsEnabled(bool enabled);
  // Reads the stored setting; writing it switches the listener and both audio groups,
  // stores and saves.
  [[nodiscard]] bool AudioEnabled();
  void SetAudioEnabled(bool enabled);
  // Pushes both stored settings to vibration and audio (the audio manager must come
  // before the settings in the scene).
  void Apply();

  static void DescribeOperations(engine::OperationsBuilder<AppSettings>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  // Wires the fresh record's feature questions ("Sounds_On") to the A/B controller, then
  // applies the settings.
  void AwakeInstance() override;
};

}  // namespace game
