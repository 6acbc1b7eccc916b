#pragma once
// The software mixer: a fixed set of voice slots mixed into a stereo float buffer through
// the group tree of a MixerDef. Not thread-safe on its own: the audio device guards it,
// and only Mix runs on the audio thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/mixer_def.h"

namespace engine::audio {

// A mixer group: its index in the MixerDef.
enum class GroupId : std::uint8_t {};

// One playing sound. Ids are never reused, so an id whose voice ended (or was stolen)
// stays harmless: IsPlaying is false and the setters do nothing.
struct VoiceId {
  std::uint32_t slot = 0;
  std::uint32_t serial = 0;  // 0: no voice
  [[nodiscard]] bool valid() const { return serial != 0; }
  friend bool operator==(VoiceId, VoiceId) = default;
};

class Mixer {
 public:
  static constexpr int kDefaultMaxVoices = 32;
  // Gain changes (volumes, parameters, mute, stops) glide over this many frames (5 ms)
  // instead of jumping, which would click. The glide does not depend on buffer sizes.
  static constexpr int kRampFrames = 240;
  static constexpr float kMinPitch = 1.0f / 16.0f;
  static constexpr float kMaxPitch = 8.0f;

  // `def` must be valid (MixerDef::Validate); an invalid one gives MixerDef::Default().
  // `maxVoices` (at least 1) slots are allocated here; nothing is allocated afterwards
  // except by PlayVoice releasing a finished voice's clip.
  explicit Mixer(const MixerDef& def = MixerDef::Default(), int maxVoices = kDefaultMaxVoices);

  // Groups. They never change after construction.
  [[nodiscard]] std::optional<GroupId> FindGroup(std::string_view name) const;
  // Empty for an id that names no group.
  [[nodiscard]] std::string_view GroupName(GroupId group) const;
  [[nodiscard]] std::size_t groupCount() const { return groups_.size(); }
  // The linear gain of the group and every group above it (mute aside); 0 for an id
  // that names no group.
  [[nodiscard]] float GroupGain(GroupId group) const;

  // Sets the level of the group exposing `name`, clamped to [kSilenceDb, kMaxDb] (so -100
  // reads back as -80). False, changing nothing, for an unknown name or NaN.
  bool SetParameter(std::string_view name, float db);
  // The stored level; nullopt for an unknown name.
  [[nodiscard]] std::optional<float> GetParameter(std::string_view name) const;

  // The listener switch: muted, every voice still advances (one-shots end on time) but
  // nothing is heard.
  void SetMuted(bool muted) { muted_ = muted; }
  [[nodiscard]] bool muted() const { return muted_; }

  // Starts `clip` in `group`. `volume` is clamped to [0, 1] (NaN: 0); `pitch` resamples
  // (2 is an octave up and half as long), clamped to [kMinPitch, kMaxPitch] (NaN: 1). A
  // looping voice plays until stopped, a one-shot until its last sample. Each call is a
  // voice of its own, so one-shots overlap. With every slot busy, a stopping voice is
  // replaced first, else the oldest one-shot is stolen; when every slot loops the request
  // is refused. Returns an invalid id for a null or empty clip, an unknown group or a
  // refusal.
  VoiceId PlayVoice(std::shared_ptr<const AudioClip> clip, GroupId group, float volume = 1.0f,
                    float pitch = 1.0f, bool loop = false);
  // Fades the voice out over kRampFrames; IsPlaying is false from now on.
  void Stop(VoiceId voice);
  void StopAll();
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  // Both return false, doing nothing, when the voice is not playing.
  bool SetVolume(VoiceId voice, float volume);
  bool SetPitch(VoiceId voice, float pitch);
  // Voices playing (stopping ones not counted).
  [[nodiscard]] int liveVoiceCount() const;
  [[nodiscard]] int maxVoices() const { return static_cast<int>(voices_.size()); }

  // Writes `frames` interleaved stereo frames (2 × frames floats) to `stereoOut`: every
  // voice at its volume times its group chain's gain, summed and clamped to [-1, 1];
  // advances every voice. Allocates and frees nothing, so it is safe on the audio thread.
  void Mix(float* stereoOut, int frames);
  // Advances every voice by `frames` exactly as Mix would (the same voices end on the same
  // frame, glides finish alike) without reading a sample: for output nobody hears.
  void Advance(int frames);

 private:
  enum class State : std::uint8_t { Free, Playing, Stopping };
  struct Group {
    std::string name;
    std::string parameter;
    int parent = -1;  // index, -1 for the root
    float db = 0.0f;
    float gain = 1.0f;  // DbToGain(db)
  };
  struct Voice {
    // Kept after the voice ends so that the audio thread never frees a clip; released
    // on the game thread when the slot is reused.
    std::shared_ptr<const AudioClip> clip;
    const float* samples = nullptr;
    std::size_t frames = 0;
    double position = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
    float gain = 0.0f;    // applied now
    float target = 0.0f;  // what the glide heads for
    float rampStep = 0.0f;
    int rampLeft = 0;
    std::uint32_t serial = 0;
    std::uint8_t group = 0;
    bool loop = false;
    State state = State::Free;
  };

  [[nodiscard]] Voice* Find(VoiceId voice);
  [[nodiscard]] const Voice* Find(VoiceId voice) const;
  [[nodiscard]] int SlotForNewVoice() const;
  [[nodiscard]] float TargetGain(const Voice& voice) const;
  void UpdateChainGains();
  // Plays `frames` frames of the voice: added to `stereoOut` when heard, else only its
  // position, glide and state move.
  template <bool kHeard>
  void PlayVoiceFrames(Voice& voice, float* stereoOut, int frames);

  std::vector<Group> groups_;
  std::vector<float> chainGains_;  // per group; kept current by SetParameter
  std::vector<Voice> voices_;
  std::uint32_t nextSerial_ = 0;
  bool muted_ = false;
};

}  // namespace engine::audio
