/*
 * Turns requests to play into voices on one output device: a request passes the mixer's group
 * lookup and then the clip cache before the device starts it. Enabled listeners decide only
 * whether the device is muted, so voices started without one still run. With a null device,
 * EndFrame also moves the voices on by the frames the unscaled clock has gained.
 */
#include "engine/audio_scene/audio_system.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/null_audio_device.h"
#include "engine/audio_scene/audio_listener.h"
#include "engine/audio_scene/audio_source.h"

namespace engine {

namespace {

// Frames the null device advances by per call (the chunks a mix would take).
constexpr int kOfflineChunkFrames = 1024;

// Callers pass the absolute time, not a frame's delta, so rounding stays within half a sample
// frame instead of adding up.
std::int64_t FramesAt(double seconds) {
  return std::llround(seconds * audio::kSampleRate);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<audio::AudioDevice> device)
    : engine_(engine), device_(std::move(device)), clips_(engine.log()) {
  if (device_ == nullptr) {
    engine_.log().Error("the audio system was given no device; sound goes nowhere");
    device_ = std::make_unique<audio::NullAudioDevice>(audio::MixerDef::Default(), engine_.log());
  }
  // Synthesised clips are kept in the player's data folder for the next start.
  clips_.SetFileCache(engine_.platform().files);
  // Asks the device itself, so a null device handed in by the caller is advanced just like the
  // fallback above.
  offline_ = dynamic_cast<audio::NullAudioDevice*>(device_.get());
  if (offline_ != nullptr) {
    // Counting starts at the current clock; from 0, the first EndFrame would advance through all
    // the time before this system existed.
    framesMixed_ = FramesAt(engine_.time().unscaledTimeAsDouble());
  }
  for (AudioListener* listener : engine_.ComponentsOfType<AudioListener>()) {
    if (listener->isActiveAndEnabled())
      listeners_.push_back(listener);
  }
  everHeard_ = !listeners_.empty();
  UpdateMute();
  engine_.AddSystem(this);
}

AudioSystem::AudioSystem(Engine& engine, const audio::AudioDeviceOptions& options,
                         const audio::MixerDef& def)
    : AudioSystem(engine, audio::CreateAudioDevice(options, def, engine.log())) {}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(this);
  for (AudioSource* source : engine_.ComponentsOfType<AudioSource>())
    source->ForgetVoices();
  device_->StopAll();
}

audio::VoiceId AudioSystem::StartVoice(const AssetRef<audio::SoundRecipe>& recipe,
                                       std::string_view group, float volume, float pitch, bool loop,
                                       const LogContext& context) {
  if (!recipe) {
    engine_.log().Warning("nothing was played: no sound recipe is set", context);
    return {};
  }
  // Looked up before the clip, so an unknown group costs no synthesis.
  const std::optional<audio::GroupId> groupId = device_->FindGroup(group);
  if (!groupId) {
    engine_.log().Warning(fmt::format("sound '{}' was not played: the mixer has no group '{}'",
                                      recipe.entry()->path, group),
                          context);
    return {};
  }
  const std::shared_ptr<const audio::AudioClip> clip = clips_.Get(recipe);
  if (clip == nullptr)
    return {};  // the cache has said why
  // Given once per system, and only if no listener was ever enabled: a gap between two listeners,
  // as when cameras change, stays quiet. The voice starts all the same.
  if (listeners_.empty() && !everHeard_ && !warnedUnheard_) {
    warnedUnheard_ = true;
    engine_.log().Warning(
        fmt::format("sound '{}' plays unheard: no AudioListener is enabled (put one on the "
                    "camera)",
                    recipe.entry()->path),
        context);
  }
  return device_->PlayVoice(clip, *groupId, volume, pitch, loop);
}

audio::VoiceId AudioSystem::PlayOneShot(const AssetRef<audio::SoundRecipe>& recipe,
                                        std::string_view group, float volume) {
  return StartVoice(recipe, group, volume, 1.0f, false);
}

bool AudioSystem::SetParameter(std::string_view name, float db) {
  return device_->SetParameter(name, db);
}

std::optional<float> AudioSystem::GetParameter(std::string_view name) const {
  return device_->GetParameter(name);
}

void AudioSystem::EndFrame(Engine& engine) {
  if (offline_ == nullptr)
    return;
  const std::int64_t target = FramesAt(engine.time().unscaledTimeAsDouble());
  // In the same chunks as a mix would take, so voices end on the same frames.
  while (framesMixed_ < target) {
    // The last chunk takes the remainder: from 1000 to a target of 3500 the steps are 1024, 1024
    // and 452.
    const auto frames =
        static_cast<int>(std::min<std::int64_t>(target - framesMixed_, kOfflineChunkFrames));
    offline_->Advance(frames);
    framesMixed_ += frames;
  }
}

void AudioSystem::AddListener(AudioListener& listener) {
  // A listener added twice is kept once, so the list is empty exactly when no listener is
  // registered, which UpdateMute relies on.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.push_back(&listener);
  everHeard_ = true;
  UpdateMute();
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  // Removing a listener that is not registered changes nothing; everHeard_ stays set either way.
  std::erase(listeners_, &listener);
  UpdateMute();
}

void AudioSystem::UpdateMute() {
  device_->SetMuted(listeners_.empty());
}

}  // namespace engine
