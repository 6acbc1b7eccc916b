#pragma once
// AudioManager: the game's sound switches and its music. The mixer is the engine's
// AudioSystem (groups Master → SFX and Music, each with an exposed volume in dB): a group
// is switched on at 0 dB and off at -100 dB; the master switch enables or disables the
// audio listener, which silences everything. The settings call Setup at start with the
// saved sound switch for all three arguments and the setters whenever the player changes
// it. Music plays from scene audio sources; PlayMusic and CrossFadeMusic change which one
// is current.

#include <string>
#include <string_view>

#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_source.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "toolkit/unique_instance.h"

namespace toolkit {

class AudioManager final : public UniqueInstance<AudioManager> {
 public:
  static constexpr float kEnabledDb = 0.0f;
  static constexpr float kDisabledDb = -100.0f;

  // The scene's listener: when not set, the first active one is taken at the first switch.
  engine::Ref<engine::AudioListener> listener;
  std::string sfxVolumeParamName = "SFXVolume";
  std::string musicVolumeParamName = "MusicVolume";
  engine::Ref<engine::AudioSource> currentMusicSource;
  // Optional: the music that starts with the game, through PlayMusic once the whole scene
  // exists (its listener included, on the camera), so the first note is heard rather than
  // warned about. Such a source must not play on awake.
  engine::Ref<engine::AudioSource> musicOnStart;

  // The master switch, then the music group, then the effects group.
  void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
  // Enables or disables the listener (nothing when the scene has none).
  void SetMasterEnabled(bool enabled);
  void SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }
  void SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }
  // Sets the mixer parameter `name` to 0 dB (enabled) or -100 dB; nothing without an
  // AudioSystem; an unknown name is the mixer's warning.
  void SetGroupEnabled(std::string_view name, bool enabled);

  // Stops a running cross-fade and the current music, then plays `source` at volume 1
  // as the current music. A null source only stops.
  void PlayMusic(engine::AudioSource* source);
  void StopCurrentMusic();
  // Fades from the current music to `source` over `duration` seconds of game time
  // (stopping the old one at the end); `source` is current at once. A duration of 0 or
  // less switches at the next frame's end.
  void CrossFadeMusic(engine::AudioSource* source, float duration);
  void StopCrossFade();
  [[nodiscard]] bool crossFading() const { return IsRoutineRunning(crossFade_); }

  static void DescribeOperations(engine::OperationsBuilder<AudioManager>& ops);
  void Reflect(engine::Visitor& v) override;

 protected:
  void OnFirstActive() override;

 private:
  engine::Routine CrossFade(engine::Ref<engine::AudioSource> from,
                            engine::Ref<engine::AudioSource> to, float duration);

  engine::RoutineHandle crossFade_;
};

}  // namespace toolkit
