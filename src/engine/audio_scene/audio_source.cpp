/*
 * Plays sounds for a scene object through the AudioSystem and remembers the voices it started: one
 * main voice from Play and a list of one-shots. The setters store a clamped value and pass it on
 * to those voices; without a system they only store it, for the next play to use. Stopping,
 * disabling and destroying all end in Stop, which silences and forgets every voice.
 */
#include "engine/audio_scene/audio_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio_scene/audio_system.h"
#include "engine/content/reflect.h"
#include "engine/engine.h"

namespace engine {

namespace {

float ClampVolume(float volume) {
  // std::clamp would let NaN through to the mixer, so NaN is treated as silence here and as normal
  // pitch in ClampPitch.
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float ClampPitch(float pitch) {
  return std::isnan(pitch) ? 1.0f
                           : std::clamp(pitch, audio::Mixer::kMinPitch, audio::Mixer::kMaxPitch);
}

}  // namespace

// The voices are deliberately not copied: a copy that held the same ids would stop or alter the
// sounds of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      outputGroup(other.outputGroup),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  AudioSystem* system = System();
  if (system == nullptr)
    return;
  system->device().SetVolume(voice_, volume_);
  // Each one-shot keeps its own scale, so a source volume of 0.5 and a scale of 0.4 play at 0.2.
  for (const OneShot& shot : oneShots_)
    system->device().SetVolume(shot.voice, volume_ * shot.volumeScale);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = ClampPitch(pitch);
  AudioSystem* system = System();
  if (system == nullptr)
    return;
  system->device().SetPitch(voice_, pitch_);
  for (const OneShot& shot : oneShots_)
    system->device().SetPitch(shot.voice, pitch_);
}

void AudioSource::SetPitchSemitones(float semitones) {
  SetPitch(static_cast<float>(std::pow(kSemitoneRatio, static_cast<double>(semitones))));
}

AudioSystem* AudioSource::System() const {
  // Before creation this returns null without calling engine(), so setters work on a component
  // that is not in a scene yet.
  return created() ? engine().FindSystem<AudioSystem>() : nullptr;
}

// Null means do not play. A missing system is passed over silently, while a disabled source or
// inactive object logs a warning.
AudioSystem* AudioSource::SystemToPlay(const char* action) {
  AudioSystem* system = System();
  if (system != nullptr && !isActiveAndEnabled()) {
    engine().log().Warning(
        fmt::format("AudioSource cannot {} while it is disabled or its object is inactive", action),
        this);
    return nullptr;
  }
  return system;
}

void AudioSource::Play() {
  AudioSystem* system = SystemToPlay("play");
  if (system == nullptr)
    return;
  // The old voice must be stopped before its id is overwritten, or a loop would play on with
  // nothing left here to stop it. One-shots are left running.
  system->device().Stop(voice_);
  voice_ = system->StartVoice(clip, outputGroup, volume_, pitch_, loop, this);
}

void AudioSource::PlayOneShot(const AssetRef<audio::SoundRecipe>& sound, float volumeScale) {
  AudioSystem* system = SystemToPlay("play a one-shot");
  if (system == nullptr)
    return;
  // Finished one-shots are dropped here, at the next request, which keeps the list from growing
  // with every shot.
  std::erase_if(oneShots_,
                [&](const OneShot& shot) { return !system->device().IsPlaying(shot.voice); });
  // With 0 as the first argument, a NaN scale gives 0 just as a negative one does.
  const float scale = std::max(0.0f, volumeScale);
  const audio::VoiceId voice =
      system->StartVoice(sound, outputGroup, volume_ * scale, pitch_, false, this);
  if (voice.valid())
    oneShots_.push_back({voice, scale});
}

void AudioSource::Stop() {
  if (AudioSystem* system = System()) {
    system->device().Stop(voice_);
    for (const OneShot& shot : oneShots_)
      system->device().Stop(shot.voice);
  }
  ForgetVoices();
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = System();
  if (system == nullptr)
    return false;
  const audio::AudioDevice& device = system->device();
  return device.IsPlaying(voice_) ||
         std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& shot) { return device.IsPlaying(shot.voice); });
}

void AudioSource::ForgetVoices() {
  voice_ = {};
  oneShots_.clear();
}

void AudioSource::Reflect(Visitor& v) {
  // Each check follows its field, so that a read error points at the field at fault.
  const bool reading = v.reading();
  v("clip", clip);
  v("volume", volume_);
  // Content out of range is rejected, whereas SetVolume clamps; the negated test rejects NaN as
  // well.
  if (reading && !(volume_ >= 0.0f && volume_ <= 1.0f))
    throw std::invalid_argument(fmt::format("volume must be between 0 and 1, got {}", volume_));
  v("pitch", pitch_);
  if (reading && !(pitch_ >= audio::Mixer::kMinPitch && pitch_ <= audio::Mixer::kMaxPitch)) {
    throw std::invalid_argument(fmt::format("pitch must be between {} and {}, got {}",
                                            audio::Mixer::kMinPitch, audio::Mixer::kMaxPitch,
                                            pitch_));
  }
  v("loop", loop);
  v("playOnAwake", playOnAwake);
  v("outputGroup", outputGroup);
  if (reading && outputGroup.empty())
    throw std::invalid_argument("outputGroup must name a mixer group (\"SFX\", \"Music\")");
}

void AudioSource::OnEnabled() {
  // Runs on every enabling, not just the first, so a source that was disabled starts its clip
  // again.
  if (playOnAwake)
    Play();
}

void AudioSource::OnDisabled() {
  Stop();
}

void AudioSource::OnDestroyed() {
  Stop();
}

}  // namespace engine
