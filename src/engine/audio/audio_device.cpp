/*
 * Puts a lock around the mixer so the game thread can use it while the audio thread mixes, and
 * chooses the back end. Calls that change or query voices, parameters or muting take a Guard,
 * forward to the mixer and release it on return. Where a call can be refused with a warning, the
 * outcome is gathered under the lock and the message is built and logged after it, so logging does
 * not hold up mixing.
 */
#include "engine/audio/audio_device.h"

#include <fmt/format.h>

#include "engine/audio/null_audio_device.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/log.h"

namespace engine::audio {

namespace {

MixerDef UsableDef(const MixerDef& def, Log& log) {
  // Validate returns an empty string when the definition is usable.
  if (std::string problem = def.Validate(); !problem.empty()) {
    log.Error(
        fmt::format("mixer definition is invalid ({}); using Master, SFX and Music", problem));
    return MixerDef::Default();
  }
  return def;
}

}  // namespace

// Ties the device's virtual Lock and Unlock to a scope, so early returns and exceptions also
// unlock.
class AudioDevice::Guard {
 public:
  explicit Guard(const AudioDevice& device) : device_(device) { device_.Lock(); }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  ~Guard() { device_.Unlock(); }

 private:
  const AudioDevice& device_;
};

// The definition is checked before the mixer is built from it, so the mixer gets one that
// validated or the default.
AudioDevice::AudioDevice(const MixerDef& def, Log& log) : log_(log), mixer_(UsableDef(def, log)) {}

VoiceId AudioDevice::PlayVoice(const std::shared_ptr<const AudioClip>& clip, GroupId group,
                               float volume, float pitch, bool loop) {
  VoiceId voice;
  {
    Guard guard(*this);
    voice = mixer_.PlayVoice(clip, group, volume, pitch, loop);
    // Inside the same lock as the request, so the back end hears of it before the audio thread can
    // mix the new voice.
    OnPlayRequest(clip.get(), group, volume, pitch, loop, voice);
  }
  if (!voice.valid()) {
    std::string why;
    if (clip == nullptr) {
      why = "there is no clip";
    } else if (clip->frames() == 0) {
      why = "the clip is empty";
    } else if (mixer_.GroupName(group).empty()) {
      why = fmt::format("mixer group {} does not exist", static_cast<int>(group));
    } else {
      // Reached by elimination: clip and group are fine, so no voice could be freed for the sound.
      why = fmt::format("all {} voices are looping", mixer_.maxVoices());
    }
    log_.Warning(fmt::format("sound '{}' was not played: {}",
                             clip == nullptr ? std::string_view("?") : clip->name(), why));
  }
  return voice;
}

void AudioDevice::Stop(VoiceId voice) {
  Guard guard(*this);
  mixer_.Stop(voice);
}

void AudioDevice::StopAll() {
  Guard guard(*this);
  mixer_.StopAll();
}

bool AudioDevice::IsPlaying(VoiceId voice) const {
  Guard guard(*this);
  // The result is read before the guard unlocks, but the audio thread may mix again right after,
  // so it can be out of date for the caller.
  return mixer_.IsPlaying(voice);
}

bool AudioDevice::SetVolume(VoiceId voice, float volume) {
  Guard guard(*this);
  return mixer_.SetVolume(voice, volume);
}

bool AudioDevice::SetPitch(VoiceId voice, float pitch) {
  Guard guard(*this);
  return mixer_.SetPitch(voice, pitch);
}

int AudioDevice::liveVoiceCount() const {
  Guard guard(*this);
  return mixer_.liveVoiceCount();
}

bool AudioDevice::SetParameter(std::string_view name, float db) {
  bool known = false;
  bool set = false;
  {
    Guard guard(*this);
    // SetParameter returns false for an unknown name and for a bad level alike; looking the name
    // up first, under the same lock, tells the two warnings apart.
    known = mixer_.GetParameter(name).has_value();
    set = mixer_.SetParameter(name, db);
  }
  if (!known) {
    log_.Warning(fmt::format("no mixer parameter named '{}'", name));
  } else if (!set) {
    log_.Warning(
        fmt::format("mixer parameter '{}' was not changed: the level is not a number", name));
  }
  return set;
}

std::optional<float> AudioDevice::GetParameter(std::string_view name) const {
  Guard guard(*this);
  return mixer_.GetParameter(name);
}

void AudioDevice::SetMuted(bool muted) {
  Guard guard(*this);
  mixer_.SetMuted(muted);
}

bool AudioDevice::muted() const {
  Guard guard(*this);
  return mixer_.muted();
}

std::unique_ptr<AudioDevice> CreateAudioDevice(const AudioDeviceOptions& options,
                                               const MixerDef& def, Log& log) {
  // A headless run is silent by choice, so it gets no warning.
  if (options.headless)
    return std::make_unique<NullAudioDevice>(def, log);
  std::string error;
  if (std::unique_ptr<AudioDevice> device = OpenSdlAudioDevice(options, def, log, error)) {
    return device;
  }
  log.Warning(fmt::format("no sound: the audio device could not be opened ({})", error));
  // Falling back here means callers get a device in every case and need no null check.
  return std::make_unique<NullAudioDevice>(def, log);
}

}  // namespace engine::audio
