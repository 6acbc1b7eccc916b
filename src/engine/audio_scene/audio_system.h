#pragma once
// Sound in the scene. The one AudioSystem of a game owns the output device and the clips
// synthesised from sound recipes, and plays what AudioSource components and game code ask
// for. Audio runs on the wall clock, never on the game clock: time scale 0 (the pause
// screen, slow motion) leaves playing sounds alone. Without an AudioSystem in the engine,
// sources and listeners do nothing, so tests of other code need no audio.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/clip_cache.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_recipe.h"
#include "engine/content/asset_ref.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {

namespace audio {
class NullAudioDevice;
}  // namespace audio

class AudioListener;

class AudioSystem final : public EngineSystem {
 public:
  // Takes `device` (null is logged as an error and replaced by a null device) and joins `engine`'s
  // frame at once; leaves it when destroyed. `engine` must outlive the system. Listeners already
  // enabled are counted; sources enabled before the system existed do not start. Output is muted
  // until an AudioListener is enabled.
  AudioSystem(Engine& engine, std::unique_ptr<audio::AudioDevice> device);
  // With the device CreateAudioDevice picks for `options` and the mixer tree `def`.
  AudioSystem(Engine& engine, const audio::AudioDeviceOptions& options, const audio::MixerDef& def);
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  // Stops every voice; sources keep no voices of this device.
  ~AudioSystem() override;

  // Starts the clip of `recipe` (synthesised on its first use, then shared) in the mixer
  // group named `group`, as AudioDevice::PlayVoice. An invalid id, after a warning naming
  // `context` and the problem, for an empty reference, a recipe that cannot be synthesised
  // (the cache logs why, once) or a group the mixer does not have.
  audio::VoiceId StartVoice(const AssetRef<audio::SoundRecipe>& recipe, std::string_view group,
                            float volume, float pitch, bool loop, const LogContext& context = {});
  // A sound from code that needs no source object (button clicks, jingles): each call is
  // a voice of its own and ends by itself. As StartVoice otherwise.
  audio::VoiceId PlayOneShot(const AssetRef<audio::SoundRecipe>& recipe,
                             std::string_view group = "SFX", float volume = 1.0f);

  // The exposed mixer volumes in dB ("MasterVolume", "SFXVolume", "MusicVolume"), as
  // AudioDevice::SetParameter and GetParameter: an unknown name is a warning and false.
  bool SetParameter(std::string_view name, float db);
  [[nodiscard]] std::optional<float> GetParameter(std::string_view name) const;

  // True while no AudioListener is enabled on an active object.
  [[nodiscard]] bool muted() const { return device_->muted(); }
  [[nodiscard]] audio::AudioDevice& device() { return *device_; }
  [[nodiscard]] audio::ClipCache& clips() { return clips_; }

  // With no audio thread (the null device) nothing pulls the mixer, so the system mixes
  // the frame's unscaled time itself and drops the result: one-shots end on time and
  // isPlaying tells the truth in headless runs.
  void EndFrame(Engine& engine) override;

  // For listeners: each enabled listener is registered once, until it is disabled.
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

 private:
  void UpdateMute();

  Engine& engine_;
  std::unique_ptr<audio::AudioDevice> device_;
  audio::ClipCache clips_;
  std::vector<AudioListener*> listeners_;
  bool everHeard_ = false;      // a listener has been enabled at some point
  bool warnedUnheard_ = false;  // the "no listener" warning was given
  // The null device, advanced (never mixed) by EndFrame; null for a device with its own
  // audio thread.
  audio::NullAudioDevice* offline_ = nullptr;
  std::int64_t framesMixed_ = 0;  // on the unscaled clock, for offline_
};

}  // namespace engine
