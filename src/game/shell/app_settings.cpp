/*
 * Reads and writes the sound and vibration flags of the saved record and pushes them to the
 * vibration and audio managers. Both setters keep one order: the live manager if there is one,
 * then the record, then the save, so a missing manager doesn't stop a choice from being stored.
 * AwakeInstance hands the record its feature query before Apply reads the record.
 */
#include "game/shell/app_settings.h"

#include "engine/content/operations.h"
#include "engine/engine.h"
#include "services/ab_features_controller.h"
#include "toolkit/audio/audio_manager.h"
#include "toolkit/vibration_manager.h"

namespace game {

bool AppSettings::VibrationsEnabled() {
  // Without a controller the answer is false, the same as for a setting that is turned off.
  return savedDataController && savedDataController->SavedData().vibrationEnabled;
}

void AppSettings::SetVibrationsEnabled(bool enabled) {
  if (auto* vibrations = toolkit::VibrationManager::Instance(engine()))
    vibrations->Enabled = enabled;
  // The manager has already switched by this point, so without a controller the choice takes
  // effect but isn't stored.
  if (!savedDataController)
    return;
  savedDataController->SavedData().vibrationEnabled = enabled;
  savedDataController->SaveData();
}

bool AppSettings::AudioEnabled() {
  return savedDataController && savedDataController->SavedData().soundEnabled;
}

void AppSettings::SetAudioEnabled(bool enabled) {
  if (auto* audio = toolkit::AudioManager::Instance(engine())) {
    audio->SetMasterEnabled(enabled);
    audio->SetMusicEnabled(enabled);
    audio->SetSFXEnabled(enabled);
  }
  if (!savedDataController)
    return;
  savedDataController->SavedData().soundEnabled = enabled;
  savedDataController->SaveData();
}

void AppSettings::AwakeInstance() {
  if (savedDataController) {
    engine::Engine* e = &engine();
    // The A/B controller is looked up at each question, so it need not exist yet when this is
    // wired; while it is absent every feature counts as inactive.
    savedDataController->SetFeatureQuery([e](std::string_view key, bool useCache) {
      ABFeaturesController* features = ABFeaturesController::Instance(*e);
      return features != nullptr && features->IsFeatureActive(key, useCache);
    });
  }
  Apply();
}

void AppSettings::Apply() {
  if (!savedDataController) {
    engine().log().Error("AppSettings needs its savedDataController", this);
    return;
  }
  const bool vibrate = savedDataController->SavedData().vibrationEnabled;
  if (auto* vibrations = toolkit::VibrationManager::Instance(engine()))
    vibrations->Enabled = vibrate;
  const bool sound = savedDataController->SavedData().soundEnabled;
  if (auto* audio = toolkit::AudioManager::Instance(engine()))
    audio->Setup(sound, sound, sound);
}

void AppSettings::DescribeOperations(engine::OperationsBuilder<AppSettings>& ops) {
  ops.Add("SetVibrationsEnabled", &AppSettings::SetVibrationsEnabled);
  ops.Add("SetAudioEnabled", &AppSettings::SetAudioEnabled);
  ops.Add("Apply", &AppSettings::Apply);
}

void AppSettings::Reflect(engine::Visitor& v) {
  v("savedDataController", savedDataController);
}

}  // namespace game
