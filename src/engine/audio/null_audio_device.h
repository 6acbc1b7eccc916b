#pragma once
// The headless back end: no output and no audio thread. It keeps a record of every play
// request, so tests and bots can check what the game asked to hear, and mixes on demand
// for tests that check what would be heard.

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine::audio {

// One PlayVoice call, with the values as requested.
struct PlayRecord {
  std::string clip;   // the clip's name; empty for a null clip
  std::string group;  // the group's name; empty for an unknown group
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  VoiceId voice;  // invalid when the request was refused
};

class NullAudioDevice final : public AudioDevice {
 public:
  // See AudioDevice: an invalid `def` is logged and replaced by the default tree.
  NullAudioDevice(const MixerDef& def, Log& log) : AudioDevice(def, log) {}

  [[nodiscard]] std::string_view backend() const override { return "null"; }

  // Every play request since construction (or the last ClearPlays), in order.
  [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

  // Mixes `frames` frames into `stereoOut` (2 × frames floats), as the SDL callback does.
  void Render(float* stereoOut, int frames) { mixer().Mix(stereoOut, frames); }

 private:
  void OnPlayRequest(const AudioClip* clip, GroupId group, float volume, float pitch, bool loop,
                     VoiceId voice) override;

  std::vector<PlayRecord> plays_;
};

}  // namespace engine::audio
