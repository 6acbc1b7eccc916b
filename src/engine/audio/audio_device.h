#pragma once
// The game's sound output. One device is chosen at start-up: the SDL back end on the
// desktop, or the null back end in headless runs (tests, bots, benchmarks) and whenever
// no output can be opened. Both own the mixer and answer the same calls; every call is
// made on the game thread and is guarded against the audio thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/mixer.h"

namespace engine {
class Log;
}  // namespace engine

namespace engine::audio {

class AudioDevice {
 public:
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  virtual ~AudioDevice() = default;

  // "sdl" or "null".
  [[nodiscard]] virtual std::string_view backend() const = 0;

  // As Mixer::PlayVoice. A refused request is logged as a warning naming the clip.
  VoiceId PlayVoice(const std::shared_ptr<const AudioClip>& clip, GroupId group,
                    float volume = 1.0f, float pitch = 1.0f, bool loop = false);
  void Stop(VoiceId voice);
  void StopAll();
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  bool SetVolume(VoiceId voice, float volume);
  bool SetPitch(VoiceId voice, float pitch);
  [[nodiscard]] int liveVoiceCount() const;

  // As Mixer::SetParameter; an unknown name is logged as a warning.
  bool SetParameter(std::string_view name, float db);
  [[nodiscard]] std::optional<float> GetParameter(std::string_view name) const;
  // The listener switch (Mixer::SetMuted).
  void SetMuted(bool muted);
  [[nodiscard]] bool muted() const;

  [[nodiscard]] std::optional<GroupId> FindGroup(std::string_view name) const {
    return mixer_.FindGroup(name);
  }
  [[nodiscard]] std::string_view GroupName(GroupId group) const { return mixer_.GroupName(group); }

 protected:
  // An invalid `def` is logged as an error and replaced by MixerDef::Default(). `log`
  // must outlive the device.
  AudioDevice(const MixerDef& def, Log& log);

  // Held around every mixer call from the game thread; the audio thread holds the same
  // lock while it mixes. The null device has no audio thread and needs none.
  virtual void Lock() const {}
  virtual void Unlock() const {}
  // Told of every play request, refused ones included (with an invalid voice), with the
  // values as requested. Called with the lock held.
  virtual void OnPlayRequest(const AudioClip* /*clip*/, GroupId /*group*/, float /*volume*/,
                             float /*pitch*/, bool /*loop*/, VoiceId /*voice*/) {}

  // For the back end's mixing, under the lock.
  [[nodiscard]] Mixer& mixer() { return mixer_; }
  [[nodiscard]] Log& log() { return log_; }

 private:
  class Guard;

  Log& log_;
  Mixer mixer_;
};

struct AudioDeviceOptions {
  // No output at all: the null device.
  bool headless = true;
  // The SDL audio driver to use ("pulseaudio", "alsa", "disk", …); empty lets SDL choose.
  std::string driver;
  // Frames mixed per callback; 512 is about 11 ms at 48 kHz.
  int bufferFrames = 512;
};

// The device for this run: the null device when headless; otherwise the SDL device, or,
// when it cannot be opened, the null device after a warning saying why.
[[nodiscard]] std::unique_ptr<AudioDevice> CreateAudioDevice(const AudioDeviceOptions& options,
                                                             const MixerDef& def, Log& log);

}  // namespace engine::audio
