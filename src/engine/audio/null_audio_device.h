#pragma once
// The headless back end: no output and no audio thread. It keeps a record of the recent
// play requests and a count of every one, so tests and bots can check what the game
// asked to hear, and mixes on demand for tests that check what would be heard; otherwise
// time only moves its voices on (nobody hears a headless run, so nothing is mixed). The
// record is bounded: a bot or a soak run plays for hours without it growing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // plays() holds at most this many requests; when full, the older half goes.
  static constexpr std::size_t kRecentPlays = 1024;

  // See AudioDevice: an invalid `def` is logged and replaced by the default tree.
  NullAudioDevice(const MixerDef& def, Log& log) : AudioDevice(def, log) {}

  [[nodiscard]] std::string_view backend() const override { return "null"; }

  // The play requests since construction (or the last ClearPlays), in order: all of them
  // up to kRecentPlays, then at least the last kRecentPlays / 2.
  [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }
  // Every play request since construction (or the last ClearPlays).
  [[nodiscard]] std::int64_t playCount() const { return playCount_; }
  // The requests of the clip named `clip` ("" for null clips) among them.
  [[nodiscard]] std::int64_t PlayCount(std::string_view clip) const;
  void ClearPlays();

  // Mixes `frames` frames into `stereoOut` (2 × frames floats), as the SDL callback does.
  void Render(float* stereoOut, int frames) { mixer().Mix(stereoOut, frames); }
  // Lets `frames` frames pass unheard: voices advance and end as Render would make them.
  void Advance(int frames) { mixer().Advance(frames); }

 private:
  void OnPlayRequest(const AudioClip* clip, GroupId group, float volume, float pitch, bool loop,
                     VoiceId voice) override;

  std::vector<PlayRecord> plays_;
  std::int64_t playCount_ = 0;
  // Per clip name: as many entries as the content has clips.
  std::unordered_map<std::string, std::int64_t> countsByClip_;
};

}  // namespace engine::audio
